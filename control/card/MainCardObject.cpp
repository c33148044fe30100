/*
 * Exposes the main card as an object created by program identifier: RegisterClasses adds a factory
 * under kMainCardProgId that builds a MainCardObject, which owns a new MainCard and hands it out
 * as its window. Its get, put and call compare the requested name with sameMember and forward to
 * the card or to the command functions, checking the arguments through Arguments first.
 * CommandLine is the only property. Every method returns an empty Variant. A name that matches
 * nothing goes to noSuchMember with the program identifier.
 */
#include "control/card/MainCardObject.h"

#include <memory>

#include "control/card/DocCommands.h"
#include "control/card/LabelPageCommands.h"
#include "control/card/MainCard.h"
#include "control/output/OrviInfo.h"

namespace orvi {

namespace {

using automation::sameMember;

// A late-bound call's arguments, checked as Basic checks them: a required
// one missing raises 449, one too many 450, a text that is no number 13 and
// a number out of the parameter's range 6.
class Arguments {
public:
    // The count is checked in the constructor, so a call with too few or too many arguments fails
    // before any value is read or any command runs.
    Arguments(std::span<const Variant> args, size_t required, size_t optional = 0) : args_(args) {
        automation::checkArgumentCount(args, required, optional);
    }
    // An index past the end and an empty Variant both count as absent, so an optional argument
    // passed as empty behaves as if it were omitted.
    bool has(size_t i) const { return i < args_.size() && !args_[i].isEmpty(); }
    int16_t integer(size_t i) const { return args_[i].toInteger(); }
    // The value is read as a 16-bit integer and then range-checked rather than narrowed, so 300 or
    // -1 raise Overflow instead of wrapping to 44 or 255.
    uint8_t byte(size_t i) const {
        const int16_t v = args_[i].toInteger();
        if (v < 0 || v > 255) throw VbError(VbError::Overflow, "Overflow");
        return static_cast<uint8_t>(v);
    }
    std::string text(size_t i) const { return args_[i].toString(); }

private:
    std::span<const Variant> args_;
};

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

    Variant call(std::string_view member, std::span<const Variant> args) override {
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
        if (sameMember(member, "cmdPreview_Click")) {
            const Arguments a(args, 1);
            cmdPreview_Click(*card_, a.integer(0));
            return {};
        }
        if (sameMember(member, "cmdPrintDocButt_Click")) {
            const Arguments a(args, 1);
            cmdPrintDocButt_Click(*card_, a.integer(0));
            return {};
        }
        if (sameMember(member, "cmdPrintItmes_Click")) {
            const Arguments a(args, 0);
            cmdPrintItmes_Click(*card_);
            return {};
        }
        if (sameMember(member, "PrintByDoc")) {
            const Arguments a(args, 1, 1);
            const int16_t index = a.integer(0);
            // The second argument is optional: when it is missing or empty, 0 is passed.
            PrintByDoc(*card_, index, a.has(1) ? a.integer(1) : int16_t{0});
            return {};
        }
        // Both members take the same four checked arguments (file, database, query type as a byte,
        // order as a byte), and the name is compared again to pick the function.
        if (sameMember(member, "CreateLabFile") || sameMember(member, "CreateListFile")) {
            const Arguments a(args, 4);
            const std::string file = a.text(0), db = a.text(1);
            const auto type = static_cast<LabelQueryType>(a.byte(2));
            const uint8_t orderBy = a.byte(3);
            if (sameMember(member, "CreateLabFile"))
                CreateLabFile(*card_, file, db, type, orderBy);
            else
                CreateListFile(*card_, file, db, type, orderBy);
            return {};
        }
        automation::noSuchMember(kMainCardProgId, member);
    }

    // The card stays owned by card_; the caller only borrows the pointer for as long as this
    // object lives.
    QWidget* window() override { return card_.get(); }

private:
    std::unique_ptr<MainCard> card_;
};

}  // namespace

void RegisterClasses(automation::Registry& registry) {
    // Each creation builds a new object and with it a new card, so two created objects never share
    // controls or state.
    registry.add(kMainCardProgId, [] { return std::make_unique<MainCardObject>(); });
    RegisterOrviInfo(registry);
}

}  // namespace orvi
