// A form that holds every control the settings groups bind, built from the
// groups' own rows: text boxes, three-row combo boxes, check boxes and option
// buttons, the 70 label fields (with the kinds of the card's fields 43 to 46,
// 55 to 57 and 61 to 69 as expression fields) and the two label-file captions.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <map>
#include <memory>
#include <set>

#include "control/card/SettingsGroups.h"
#include "control/data/CtrlSetting.h"
#include "platform/forms/Widgets.h"
#include "tests/support/QtApplication.h"

namespace orvi::test {

template <class W>
W* addControl(QWidget* parent, const std::string& name) {
    auto* w = new W(parent);  // owned by its parent
    w->setObjectName(QString::fromStdString(name));
    return w;
}

inline bool isExpressionField(int field) {
    return (field >= 43 && field <= 46) || (field >= 55 && field <= 57) || (field >= 61 && field <= 69);
}

class SettingsTestForm {
public:
    // withForms: also the controls of the item and alternate-key forms (groups 11, 12).
    explicit SettingsTestForm(bool withForms = true) {
        root_->setObjectName("frmSettingsTest");
        const forms::Form empty(root_.get());
        for (uint8_t group = 1; group <= 20; ++group) {
            if (!withForms && (group == 11 || group == 12)) continue;
            for (const SettingRow& row : SettingsGroupRows(empty, group)) {
                const std::string name =
                    row.index < 0 ? row.control : forms::arrayElementName(row.control, row.index);
                if (made_.count(name)) continue;
                made_.insert(name);
                if (row.kind == kKindText) {
                    addControl<QLineEdit>(root_.get(), name);
                } else if (row.kind == kKindListIndex) {
                    auto* c = addControl<QComboBox>(root_.get(), name);
                    c->addItems({"first", "second", "third"});
                    c->setCurrentIndex(-1);
                } else if (std::string(row.control).starts_with("Opt")) {
                    // Each option-button array is one exclusive group, as in its frame.
                    QWidget*& frame = frames_[row.control];
                    if (!frame) frame = new QWidget(root_.get());
                    addControl<QRadioButton>(frame, name);
                } else {
                    addControl<QCheckBox>(root_.get(), name);
                }
            }
        }
        for (int field = 0; field < 70; ++field) {
            addControl<QCheckBox>(root_.get(), forms::arrayElementName("ChkFldSend", field));
            auto* name = addControl<forms::Label>(root_.get(), forms::arrayElementName("LblFldName", field));
            name->setProperty("Tag", isExpressionField(field) ? (field >= 55 ? "7" : "5") : "1");
            addControl<QLineEdit>(root_.get(), forms::arrayElementName("txtFldExpr", field));
        }
        addControl<forms::Label>(root_.get(), forms::arrayElementName("lblLabelName", 0));
        addControl<forms::Label>(root_.get(), forms::arrayElementName("lblLabelName", 1));
    }

    forms::Form form() const { return forms::Form(root_.get()); }

private:
    std::unique_ptr<QWidget> root_ = std::make_unique<QWidget>();
    std::set<std::string> made_;
    std::map<std::string, QWidget*> frames_;
};

}  // namespace orvi::test
