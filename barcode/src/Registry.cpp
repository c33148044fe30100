/*
 * Keeps one registry per process: handles mapped to owned BarCode objects, a shared TextEngine
 * created on first use, and the reference resolution cached after its first lookup. open, close,
 * find and text all take mutex_; findLocked does the lookup without locking, so it may only run
 * with mutex_ held. The resolution lookup uses its own mutex, so a slow print server never holds
 * up handle calls.
 */
#include "Registry.h"

#include <ctime>
#include <random>

namespace orvi::barcode {

namespace {
// Handles are positive 16-bit values; 0 is never handed out.
constexpr int kMaxHandle = 32767;
}  // namespace

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

int Registry::open() {
    // Allocated before the lock is taken, so the allocation happens outside the locked section.
    auto symbol = std::make_unique<BarCode>();
    std::lock_guard lock(mutex_);
    // With 32767 entries, every handle from 1 to kMaxHandle is taken, so the random search below
    // could never end.
    if (instances_.size() >= static_cast<size_t>(kMaxHandle)) return -2;
    int candidate = 1;
    // Handle 1 is tried first; once it is taken, clock-seeded random draws repeat until a free
    // handle turns up, and the size check above guarantees one exists.
    if (instances_.count(static_cast<uint16_t>(candidate))) {
        std::minstd_rand random(static_cast<unsigned>(std::time(nullptr)));
        std::uniform_int_distribution<int> pick(1, kMaxHandle);
        do candidate = pick(random);
        while (instances_.count(static_cast<uint16_t>(candidate)));
    }
    instances_.emplace(static_cast<uint16_t>(candidate), std::move(symbol));
    return candidate;
}

bool Registry::close(int handle) {
    // Declared before the lock so it is destroyed after the lock is released: the BarCode is torn
    // down outside the locked section.
    std::unique_ptr<BarCode> closed;
    std::lock_guard lock(mutex_);
    if (!findLocked(handle)) return false;
    auto it = instances_.find(static_cast<uint16_t>(handle));
    closed = std::move(it->second);
    instances_.erase(it);
    return true;
}

BarCode* Registry::find(int handle) {
    std::lock_guard lock(mutex_);
    return findLocked(handle);
}

BarCode* Registry::findLocked(int handle) {
    // Checked before the cast to uint16_t, so that for example 65537 is refused instead of
    // wrapping to handle 1.
    if (handle < 1 || handle > kMaxHandle) return nullptr;
    auto it = instances_.find(static_cast<uint16_t>(handle));
    return it == instances_.end() ? nullptr : it->second.get();
}

TextEngine& Registry::text() {
    std::lock_guard lock(mutex_);
    if (!text_) text_ = std::make_unique<TextEngine>();
    return *text_;
}

Resolution Registry::referenceResolution() {
    std::lock_guard lock(referenceMutex_);
    if (!reference_) reference_ = FindReferenceResolution();
    return *reference_;
}

}  // namespace orvi::barcode
