/*
 * Provides case-insensitive name matching, the Basic errors raised by late-bound members, and the
 * registry from program identifiers to factories. The defaults of getObject and callObject raise
 * 438, so a subclass overrides only the object-valued members it has. Registry keys are ordered
 * through NoCase: "orvilab.maincard" finds a factory registered as "Orvilab.MainCard". Adding an
 * identifier that differs only in case replaces the factory already registered.
 */
#include "platform/automation/Automation.h"

#include <algorithm>
#include <cctype>

namespace orvi::automation {

namespace {

char lower(char c) {
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
    // which would be undefined behaviour.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool sameMember(std::string_view a, std::string_view b) {
    // Lengths are compared first, because std::equal with three iterators reads as many characters
    // of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

void noSuchMember(std::string_view progId, std::string_view member) {
    throw VbError(kNoSuchMember, "Object doesn't support this property or method: " + std::string(progId) +
                                     "." + std::string(member));
}

void checkArgumentCount(std::span<const Variant> args, size_t required, size_t optional) {
    // With required 1 and optional 1, three arguments raise 450 and none raise 449; one or two
    // pass.
    if (args.size() > required + optional)
        throw VbError(kWrongArgumentCount, "Wrong number of arguments or invalid property assignment");
    if (args.size() < required) throw VbError(kArgumentNotOptional, "Argument not optional");
}

std::shared_ptr<Object> Object::getObject(std::string_view member, std::span<const Variant>) {
    noSuchMember("Object", member);
}

std::shared_ptr<Object> Object::callObject(std::string_view member, std::span<const Variant>) {
    noSuchMember("Object", member);
}

bool Registry::NoCase::operator()(const std::string& a, const std::string& b) const {
    // A strict ordering on the lowered characters, so a prefix sorts before the longer name. Two
    // names that differ only in case are one key.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

void Registry::add(const std::string& progId, Factory factory) {
    factories_[progId] = std::move(factory);
}

void Registry::remove(const std::string& progId) {
    factories_.erase(progId);
}

bool Registry::has(const std::string& progId) const {
    return factories_.count(progId) != 0;
}

std::unique_ptr<Object> Registry::create(const std::string& progId) const {
    const auto it = factories_.find(progId);
    if (it == factories_.end())
        throw VbError(kCannotCreateObject, "ActiveX component can't create object: " + progId);
    std::unique_ptr<Object> object;
    // A factory's exception becomes a 429 error carrying its message. A factory that returns null
    // also gives 429.
    try {
        object = it->second();
    } catch (const std::exception& e) {
        throw VbError(kCannotCreateObject,
                      "ActiveX component can't create object: " + progId + " (" + e.what() + ")");
    }
    if (!object) throw VbError(kCannotCreateObject, "ActiveX component can't create object: " + progId);
    return object;
}

}  // namespace orvi::automation
