// A double of automation objects for tests: registered under program
// identifiers, it logs every get, put and call with its arguments in one
// ordered log, returns scripted values (a method's or property's result, or a
// child object for members whose value is an object) and raises scripted
// failures at the n-th logged access or at every access of a named member.
//
// Log lines: "<object>.<member>" for a get, "<object>.<member> = <value>" for
// a put, "<object>.<member>(<arguments>)" for a call, each followed by
// " -> <value>" when a value was scripted. The application object is named
// "app"; a child object takes the name scripted for its member (by default
// the member's name), with its arguments when it was reached with some.
// Values show their Basic type: "text", 5% (Integer), 5& (Long), 5.5#
// (Double), #dd/mm/yyyy# (Date), True/False, Empty, Null.
#pragma once

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/automation/Automation.h"

namespace orvi::test {

class RecordingAutomation {
public:
    // Registers the double under each identifier; every creation is logged
    // as "create <identifier>".
    void Register(automation::Registry& registry, const std::vector<std::string>& progIds) {
        for (const std::string& id : progIds)
            registry.add(id, [this, id]() -> std::unique_ptr<automation::Object> {
                access("create " + id, "create");
                return std::make_unique<Obj>(*this, "app");
            });
    }

    // The value a member gives (get or call), whatever its arguments.
    void Returns(const std::string& member, Variant value) { returns_[lower(member)] = std::move(value); }
    // The name under which a member's child object logs.
    void ChildName(const std::string& member, const std::string& name) { childNames_[lower(member)] = name; }
    // The n-th logged access (1 is the first, creations count) raises VbError.
    void FailAt(int n, int number, std::string text) { failAt_ = Failure{n, {}, number, std::move(text)}; }
    // Every access of the member raises VbError.
    void FailOn(const std::string& member, int number, std::string text) {
        failOn_ = Failure{0, lower(member), number, std::move(text)};
    }

    // Every access in order.
    std::vector<std::string> log;
    // Objects alive now (the application object and its children).
    int alive = 0;

    static std::string Show(const Variant& v) {
        switch (v.type()) {
            case Variant::Type::Empty:
                return "Empty";
            case Variant::Type::Null:
                return "Null";
            case Variant::Type::Boolean:
                return v.toBool() ? "True" : "False";
            case Variant::Type::Integer:
                return v.toString() + "%";
            case Variant::Type::Long:
                return v.toString() + "&";
            case Variant::Type::Double:
                return v.toString() + "#";
            case Variant::Type::Date: {
                const CivilDate d = civilFromSerial(v.toDouble());
                char buf[16];
                std::snprintf(buf, sizeof buf, "#%02d/%02d/%04d#", d.day, d.month, d.year);
                return buf;
            }
            case Variant::Type::String:
                return "\"" + v.toString() + "\"";
        }
        return "?";
    }

private:
    struct Failure {
        int at = 0;
        std::string member;
        int number = 0;
        std::string text;
    };

    static std::string lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    static std::string args(std::span<const Variant> a) {
        std::string s;
        for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + Show(a[i]);
        return s;
    }

    // Logs the access and raises a scripted failure that matches it.
    void access(std::string line, std::string_view member) {
        log.push_back(std::move(line));
        const int n = static_cast<int>(log.size());
        if (failAt_ && failAt_->at == n) throw VbError(failAt_->number, failAt_->text);
        if (failOn_ && failOn_->member == lower(std::string(member)))
            throw VbError(failOn_->number, failOn_->text);
    }

    // The scripted value of a member, noted on the last log line.
    Variant result(std::string_view member) {
        const auto it = returns_.find(lower(std::string(member)));
        if (it == returns_.end()) return {};
        log.back() += " -> " + Show(it->second);
        return it->second;
    }

    class Obj final : public automation::Object {
    public:
        Obj(RecordingAutomation& owner, std::string name) : owner_(owner), name_(std::move(name)) {
            ++owner_.alive;
        }
        ~Obj() override { --owner_.alive; }
        Variant get(std::string_view member) override {
            owner_.access(name_ + "." + std::string(member), member);
            return owner_.result(member);
        }
        void put(std::string_view member, const Variant& value) override {
            owner_.access(name_ + "." + std::string(member) + " = " + Show(value), member);
        }
        Variant call(std::string_view member, std::span<const Variant> a) override {
            owner_.access(name_ + "." + std::string(member) + "(" + args(a) + ")", member);
            return owner_.result(member);
        }
        std::shared_ptr<automation::Object> getObject(std::string_view member,
                                                      std::span<const Variant> a) override {
            owner_.access(name_ + "." + std::string(member) + (a.empty() ? "" : "(" + args(a) + ")"), member);
            return child(member, a);
        }
        std::shared_ptr<automation::Object> callObject(std::string_view member,
                                                       std::span<const Variant> a) override {
            owner_.access(name_ + "." + std::string(member) + "(" + args(a) + ")", member);
            return child(member, a);
        }

    private:
        std::shared_ptr<automation::Object> child(std::string_view member, std::span<const Variant> a) {
            const auto it = owner_.childNames_.find(lower(std::string(member)));
            std::string name = it == owner_.childNames_.end() ? std::string(member) : it->second;
            if (!a.empty() && it == owner_.childNames_.end()) name += "(" + args(a) + ")";
            return std::make_shared<Obj>(owner_, name);
        }

        RecordingAutomation& owner_;
        std::string name_;
    };

    std::map<std::string, Variant> returns_;
    std::map<std::string, std::string> childNames_;
    std::optional<Failure> failAt_;
    std::optional<Failure> failOn_;
};

}  // namespace orvi::test
