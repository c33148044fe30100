/*
 * Tests the automation Registry and the Object interface with a Counter registered as
 * "Test.Counter". It covers creation by identifier regardless of case, and members reached by name
 * through get, put and call. It also covers the error numbers for unknown members and for
 * identifiers that are unknown, whose factory throws, or whose factory returns null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/automation/Automation.h"
#include "tests/support/ErrorNumber.h"

using namespace orvi;
using namespace orvi::automation;

namespace {

// Remembers one property and counts calls.
class Counter : public Object {
public:
    Variant get(std::string_view m) override {
        if (sameMember(m, "Value")) return value;
        noSuchMember("Test.Counter", m);
    }
    void put(std::string_view m, const Variant& v) override {
        if (!sameMember(m, "Value")) noSuchMember("Test.Counter", m);
        value = v;
    }
    Variant call(std::string_view m, std::span<const Variant> args) override {
        if (!sameMember(m, "Add")) noSuchMember("Test.Counter", m);
        // Add with no argument adds 1, else its argument. With Value set to the string "5", toLong
        // gives 5, and 5 + 2 = 7.
        value = Variant(value.toLong() + (args.empty() ? 1 : args[0].toLong()));
        return value;
    }
    Variant value = Variant(int32_t{0});
};

}  // namespace

TEST(Automation, CreatesByIdentifierAndCallsByName) {
    Registry r;
    r.add("Test.Counter", [] { return std::make_unique<Counter>(); });
    auto o = r.create("test.counter");  // identifiers ignore case
    o->put("VALUE", Variant("5"));
    const std::vector<Variant> args{Variant(int32_t{2})};
    EXPECT_EQ(o->call("add", args).toLong(), 7);
    EXPECT_EQ(o->get("Value").toLong(), 7);
    // errorNumberOf runs the lambda and returns the number of the error it raised.
    EXPECT_EQ(test::errorNumberOf([&] { o->get("Nope"); }), kNoSuchMember);
    EXPECT_EQ(o->window(), nullptr);
}

TEST(Automation, UnknownOrFailingIdentifiersRaise429) {
    Registry r;
    r.add("Broken.App", []() -> std::unique_ptr<Object> { throw std::runtime_error("no display"); });
    r.add("Empty.App", [] { return std::unique_ptr<Object>(); });
    // The three identifiers cover never added, factory throws, and factory returns null. Each must
    // raise kCannotCreateObject and name the identifier in the message.
    for (const char* id : {"LPPX.Application", "Broken.App", "Empty.App"}) {
        try {
            r.create(id);
            ADD_FAILURE() << id << " was created";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), kCannotCreateObject) << id;
            EXPECT_NE(std::string(e.what()).find(id), std::string::npos) << e.what();
        }
    }
    r.remove("Broken.App");
    EXPECT_FALSE(r.has("Broken.App"));
}
