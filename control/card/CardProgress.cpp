/*
 * Maps Progress calls onto card controls: Message1's text, ProgressFill's width as a share of
 * ProgressFrame's, pending UI events, and a Reset that empties both and clears the stop flag.
 */
#include "control/card/CardProgress.h"

#include <algorithm>
#include <cmath>

#include "platform/forms/CurrentUi.h"

namespace orvi {

void CardProgress::Message(const std::string& text) { card_.control("Message1").setCaption(text); }

void CardProgress::Fraction(double share) {
    // A non-finite share counts as 0 and others are clamped to 0..1, so 0.3 of a 1000-twip frame
    // gives 300.
    const double clamped = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
    const double full = card_.control("ProgressFrame").width();
    // Basic assigns a Single to a twips property rounding half to even.
    card_.control("ProgressFill").setProperty("Width", Variant(std::nearbyint(full * clamped)));
}

void CardProgress::Pump() { CurrentUi().doEvents(); }

void CardProgress::Reset() {
    card_.control("ProgressFill").setProperty("Width", Variant(0));
    card_.control("Message1").setCaption("");
    stop_ = false;
}

}  // namespace orvi
