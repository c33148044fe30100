#include "control/card/MainCardObject.h"

#include <memory>

#include "control/card/MainCard.h"

namespace orvi {

namespace {

using automation::sameMember;

// Members of the public interface whose commands this version does not
// offer; calling one says so instead of doing nothing.
constexpr const char* kNotAvailable[] = {"cmdPreview_Click", "cmdPrintDocButt_Click", "cmdPrintItmes_Click",
                                         "CreateLabFile",    "CreateListFile",        "PrintByDoc"};

class MainCardObject final : public automation::Object {
public:
    MainCardObject() : card_(std::make_unique<MainCard>()) {}

    Variant get(std::string_view member) override {
        if (sameMember(member, "CommandLine")) return card_->CommandLine();
        automation::noSuchMember(kMainCardProgId, member);
    }

    void put(std::string_view member, const Variant& value) override {
        if (sameMember(member, "CommandLine")) return card_->SetCommandLine(value);
        automation::noSuchMember(kMainCardProgId, member);
    }

    Variant call(std::string_view member, std::span<const Variant>) override {
        if (sameMember(member, "InitCard")) {
            card_->InitCard();
            return {};
        }
        if (sameMember(member, "FillCmbDocNumber")) {
            card_->FillCmbDocNumber();
            return {};
        }
        if (sameMember(member, "FillComboDefaultTab")) {
            card_->FillComboDefaultTab();
            return {};
        }
        for (const char* name : kNotAvailable)
            if (sameMember(member, name))
                throw VbError(
                    445, std::string(kMainCardProgId) + "." + name + " is not available in this version");
        automation::noSuchMember(kMainCardProgId, member);
    }

    QWidget* window() override { return card_.get(); }

private:
    std::unique_ptr<MainCard> card_;
};

}  // namespace

void RegisterClasses(automation::Registry& registry) {
    registry.add(kMainCardProgId, [] { return std::make_unique<MainCardObject>(); });
}

}  // namespace orvi
