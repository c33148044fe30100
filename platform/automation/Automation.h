// Objects created by program identifier ("Orvilab.MainCard", the label
// programs' application objects) whose members are reached by name at run
// time: properties read (get) and written (put), methods called with Variant
// arguments. Member names are matched without regard to case. A registry maps
// identifiers to factories; creating an identifier nobody registered raises
// VbError 429, as an object the system cannot create does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/variant/Variant.h"

class QWidget;

namespace orvi::automation {

inline constexpr int kCannotCreateObject = 429;
inline constexpr int kNoSuchMember = 438;
inline constexpr int kArgumentNotOptional = 449;
inline constexpr int kWrongArgumentCount = 450;

class Object {
public:
    virtual ~Object() = default;
    virtual Variant get(std::string_view member) = 0;
    virtual void put(std::string_view member, const Variant& value) = 0;
    virtual Variant call(std::string_view member, std::span<const Variant> args) = 0;
    // Members whose value is itself an object (a program's open document, a
    // collection, an item of a collection by its key): read as a property with
    // arguments, or returned by a method. The caller shares the object with
    // its parent. Objects without such members raise VbError 438.
    virtual std::shared_ptr<Object> getObject(std::string_view member, std::span<const Variant> args);
    virtual std::shared_ptr<Object> callObject(std::string_view member, std::span<const Variant> args);
    // The object's window when it is a control a host places in its own
    // window; null for objects without one. The object keeps owning it.
    virtual QWidget* window() { return nullptr; }
};

// Raises VbError 438 naming the member; for objects' fall-through cases.
[[noreturn]] void noSuchMember(std::string_view progId, std::string_view member);

// Checks a late-bound call's number of arguments as Basic does: more than
// required + optional raise VbError 450, fewer than required 449.
void checkArgumentCount(std::span<const Variant> args, size_t required, size_t optional = 0);

// Case-insensitive comparison of member names.
bool sameMember(std::string_view a, std::string_view b);

class Registry {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    // Registers (or replaces) the factory of an identifier.
    void add(const std::string& progId, Factory factory);
    void remove(const std::string& progId);
    bool has(const std::string& progId) const;
    // Raises VbError 429 when the identifier is unknown or its factory fails.
    std::unique_ptr<Object> create(const std::string& progId) const;

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, Factory, NoCase> factories_;
};

}  // namespace orvi::automation
