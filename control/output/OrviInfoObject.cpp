// "Orvilab.OrviInfo" for hosts: the class's members reached by name.
#include <memory>
#include <span>

#include "control/output/OrviInfo.h"
#include "platform/variant/Variant.h"

namespace orvi {

namespace {

using automation::sameMember;

// The error number raised for CreateHTMLStyle, which is recognised by name but refused, unlike
// unknown names that go to noSuchMember.
constexpr int kNotAvailable = 445;

// A late-bound call's arguments, checked as Basic checks them: a required one
// missing raises 449, one too many 450; an omitted optional one is "".
class Arguments {
public:
    // The count is checked first, then each required position: an Empty Variant in a required slot
    // counts as missing even when the count is right.
    Arguments(std::span<const Variant> args, size_t required, size_t optional = 0) : args_(args) {
        automation::checkArgumentCount(args, required, optional);
        for (size_t i = 0; i < required; ++i)
            if (args[i].isEmpty()) throw VbError(automation::kArgumentNotOptional, "Argument not optional");
    }
    // An index past the supplied arguments, or an Empty one, gives "". For example, CreateItemHTML
    // called with three arguments gets "" for text(3) and text(4).
    std::string text(size_t i) const {
        return i < args_.size() && !args_[i].isEmpty() ? args_[i].toString() : "";
    }
    // No bounds check here; it is only called at required positions, which the constructor has
    // already checked.
    bool flag(size_t i) const { return args_[i].toBool(); }

private:
    // A view of the caller's argument array, so an Arguments object is only usable during the call
    // that made it.
    std::span<const Variant> args_;
};

class OrviInfoObject final : public automation::Object {
public:
    // The object has no properties, so every get and put reports the member as unknown.
    Variant get(std::string_view member) override { automation::noSuchMember(kOrviInfoProgId, member); }
    void put(std::string_view member, const Variant&) override {
        automation::noSuchMember(kOrviInfoProgId, member);
    }

    // Each name is matched with sameMember in turn; a name matching none falls through to
    // noSuchMember at the end.
    Variant call(std::string_view member, std::span<const Variant> args) override {
        // The language words are those of the moment of the call.
        OrviInfo info;
        if (sameMember(member, "CreateItemHTML")) {
            // Three required and two optional arguments: three to five are accepted.
            const Arguments a(args, 3, 2);
            info.CreateItemHTML(a.text(0), a.text(1), a.text(2), a.text(3), a.text(4));
            return {};
        }
        if (sameMember(member, "OpenItemHTML")) {
            const Arguments a(args, 2, 2);
            info.OpenItemHTML(a.text(0), a.text(1), a.text(2), a.text(3));
            return {};
        }
        if (sameMember(member, "CreateSelectDocHTML")) {
            const Arguments a(args, 3);
            // The third argument is read with flag, so it passes through Variant::toBool rather
            // than text.
            info.CreateSelectDocHTML(a.text(0), a.text(1), a.flag(2));
            return {};
        }
        if (sameMember(member, "OpenSelectDocHTML")) {
            const Arguments a(args, 2);
            info.OpenSelectDocHTML(a.text(0), a.flag(1));
            return {};
        }
        if (sameMember(member, "CreateHTMLStyle"))
            throw VbError(kNotAvailable,
                          "CreateHTMLStyle writes to a file the caller has open; it cannot be "
                          "called from outside the library");
        automation::noSuchMember(kOrviInfoProgId, member);
    }
};

}  // namespace

// The factory makes a new OrviInfoObject for every create under this ProgID.
void RegisterOrviInfo(automation::Registry& registry) {
    registry.add(kOrviInfoProgId, [] { return std::make_unique<OrviInfoObject>(); });
}

}  // namespace orvi
