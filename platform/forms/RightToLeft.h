// Turning a form designed in Hebrew, right to left, into its English layout
// at run time. Forms are designed once; in English each form (and the card)
// mirrors its controls horizontally, switches off right-to-left reading,
// left-aligns right-aligned labels, takes captions from tags and refills
// combo lists in English.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace orvi::forms {

// Mirrors the controls horizontally within the width (twips). Tab controls,
// common dialogs, data controls and option buttons stay where they are. A line
// mirrors its horizontal extent (when X1 >= 0) whatever its container. With a
// container given, only controls directly on it move (controls in a frame move
// with their frame). Controls at a negative Left (on a hidden tab) stay.
void MirrorControls(const std::vector<Control>& controls, int32_t width,
                    const std::optional<Control>& container);

// RightToLeft := False on a control that has the setting and has it on; the
// tab control and the common dialog are left alone.
void ClearRightToLeft(Control control);

// A right-aligned label (Alignment 1) becomes left-aligned; nothing else changes.
void SetLabelLeftAlign(Control control);

// For each label, button, check box, option button and frame (directly on the
// container, when one is given) at a non-negative Left with a non-empty Tag:
// Caption := Tag.
void SetCaptionsFromTags(const std::vector<Control>& controls, const std::optional<Control>& container);

// Caption := text, or the control's Tag when the text is empty; nothing when
// both are empty. Only labels, buttons, check boxes and frames.
void SetCaptionFromTag(Control control, const std::string& text = {});

// Refills a combo (or list) box from a ";"-separated text; the choice is
// cleared. With an item-data text, row i gets entry i as a whole number; fewer
// entries than rows raise VbError 9.
void FillComboFromList(Control combo, const std::string& items, const std::string& itemData = {});

// The English layout step of a form without tabs: the form's right-to-left
// setting cleared, its controls mirrored within its width, captions from tags.
void EnglishLayout(const Form& form);

}  // namespace orvi::forms

namespace orvi {
using forms::ClearRightToLeft;
using forms::EnglishLayout;
using forms::FillComboFromList;
using forms::MirrorControls;
using forms::SetCaptionFromTag;
using forms::SetCaptionsFromTags;
using forms::SetLabelLeftAlign;
}  // namespace orvi
