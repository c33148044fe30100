/*
 * Decides, for each failed step, whether the import passes over it silently, asks the user and
 * goes on, or gives up.
 */
#include "control/import/DocReadErrors.h"

#include "platform/ado/AdoError.h"
#include "platform/jet/JetError.h"

namespace orvi {

void DocReadErrors::Failed(const std::exception& e) {
    // Cleared first, so that Duplicate() describes only this failure.
    duplicate_ = false;
    if (const auto* jet = dynamic_cast<const jet::JetError*>(&e);
        jet && jet->number() == jet::err::DuplicateKey) {
        duplicate_ = true;
        return;
    }
    const bool company = dynamic_cast<const ado::AdoError*>(&e) != nullptr;
    const std::string text = e.what();
    // Only company errors are remembered, so a repeated local error is asked about each time.
    if (company && companyAnswered_.count(text)) return;
    const ErrorAnswer a =
        onError_ ? onError_(kTitle, text + ". Continue reading documents?") : ErrorAnswer::GiveUp;
    if (a == ErrorAnswer::GiveUp) throw DocReadGaveUp{};
    if (company) companyAnswered_.insert(text);
}

}  // namespace orvi
