// A page window double for tests: registered under the page window's program
// identifier, it records every property set and call in order ("FullScreen=False",
// "Navigate /path") and shows nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Automation.h"

namespace orvi::test {

class RecordingPageWindows {
public:
    // Registers the double in the registry in place of the real window.
    void Register(automation::Registry& registry) {
        registry.add("InternetExplorer.Application", [this] {
            ++created;
            return std::make_unique<Window>(*this);
        });
    }

    int created = 0;
    std::vector<std::string> log;
    // The pages navigated to, in order.
    std::vector<std::string> pages;

private:
    class Window final : public automation::Object {
    public:
        explicit Window(RecordingPageWindows& owner) : owner_(owner) {}
        Variant get(std::string_view member) override {
            owner_.log.push_back("get " + std::string(member));
            return {};
        }
        void put(std::string_view member, const Variant& value) override {
            owner_.log.push_back(std::string(member) + "=" + value.toString());
        }
        Variant call(std::string_view member, std::span<const Variant> args) override {
            std::string entry(member);
            for (const Variant& a : args) entry += " " + a.toString();
            owner_.log.push_back(entry);
            if (automation::sameMember(member, "Navigate") && !args.empty())
                owner_.pages.push_back(args[0].toString());
            return {};
        }

    private:
        RecordingPageWindows& owner_;
    };
};

}  // namespace orvi::test
