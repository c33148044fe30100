/*
 * Builds a form's child widgets from a table of control definitions, giving each its name,
 * geometry, caption, tag, alignment and list entries. Each widget's parent comes from the design:
 * the form, a page of the tab widget, or a frame built earlier in the same table. RebuildForm
 * deletes the form's current controls before building anew. A dialog whose design has a data
 * control gets one connection that closes its data controls when the dialog finishes.
 */
#include "platform/forms/FormBuilder.h"

#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/GridControl.h"
#include "platform/forms/RightToLeft.h"
#include "platform/forms/Widgets.h"

namespace orvi::forms {

namespace {

using K = CtlKind;

// A form kept after it closes must not hold its database files: imports and
// preparations delete and build them anew. A dialog with data controls closes
// them when it closes (once wired per form, after the form's own unload
// handlers); they open again when next used.
void closeDataWhenClosed(QWidget* form, std::span<const ControlDef> design) {
    auto* dialog = qobject_cast<QDialog*>(form);
    // The property marks a dialog already wired, so rebuilding the same dialog does not connect a
    // second close.
    if (!dialog || dialog->property("orviClosesData").toBool()) return;
    bool hasData = false;
    for (const ControlDef& d : design) hasData = hasData || d.kind == K::Data;
    if (!hasData) return;
    dialog->setProperty("orviClosesData", true);
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { CloseDataControls(dialog); });
}

QWidget* createWidget(const ControlDef& d, QWidget* parent) {
    switch (d.kind) {
        case K::Label:
            return new Label(parent);
        case K::Button:
            return new CommandButton(parent);
        case K::Check:
            return new QCheckBox(parent);
        case K::Option:
            return new QRadioButton(parent);
        case K::Frame:
            return new QGroupBox(parent);
        case K::Text:
            return new QLineEdit(parent);
        case K::Combo:
            return new QComboBox(parent);
        case K::Image: {
            auto* w = new Image(parent);
            // A control without a picture shows a default glyph as its text.
            w->setText(QString::fromUtf8(d.picture ? d.picture : "✎"));
            return w;
        }
        case K::Line:
            return new Line(parent);
        case K::Shape:
            return new Shape(parent);
        case K::Dialog:
            return new CommonDialog(parent);
        case K::Grid:
            return new Grid(parent);
        case K::Data:
            return new DataControl(parent);
        case K::PictureButton: {
            auto* w = new QToolButton(parent);
            w->setText(QString::fromUtf8(d.picture ? d.picture : "…"));
            w->setToolTip(QString::fromUtf8(d.hebrew));
            return w;
        }
    }
    return nullptr;
}

}  // namespace

void BuildControls(QWidget* form, std::span<const ControlDef> design, QTabWidget* tabs) {
    std::map<std::string, QWidget*> frames;
    for (const ControlDef& d : design) {
        // A negative tab puts the control on the form itself; any other tab index needs a tab
        // widget that has that page.
        QWidget* parent = d.tab < 0 ? form : tabs->widget(d.tab);
        // Frames are keyed by name and tab, so a frame name can repeat across tabs. at() throws
        // std::out_of_range unless the frame came earlier in the design.
        if (d.frame) parent = frames.at(std::string(d.frame) + "/" + std::to_string(d.tab));
        QWidget* w = createWidget(d, parent);  // owned by its parent, as Qt widgets are
        // An element of a control array gets a name built from the array's name and its index.
        const std::string name = d.index >= 0 ? arrayElementName(d.name, d.index) : std::string(d.name);
        w->setObjectName(QString::fromStdString(name));
        if (d.kind == K::Frame) frames[std::string(d.name) + "/" + std::to_string(d.tab)] = w;
        Control c(w);
        // A line takes its two end points from the four values instead of a box.
        if (d.kind == K::Line)
            static_cast<Line*>(w)->setEnds(d.left, d.top, d.width, d.height);
        else
            setDesignGeometry(w, d.left, d.top, d.width, d.height);
        switch (d.kind) {
            case K::Label:
            case K::Button:
            case K::Check:
            case K::Option:
            case K::Frame:
                c.setCaption(d.hebrew);
                break;
            default:
                break;
        }
        if (d.english && *d.english) c.setTag(d.english);
        if (d.kind == K::Label)
            c.setProperty("Alignment", Variant(static_cast<int16_t>(d.alignment < 0 ? 1 : d.alignment)));
        if (d.list) FillComboFromList(c, d.list);
        w->show();
    }
    // This runs once, after every control exists, so the check sees the whole design.
    closeDataWhenClosed(form, design);
}

// Only direct children are deleted; their own children go with them, since Qt deletes a widget's
// children with it.
void ClearControls(QWidget* form) {
    // Forms the form keeps (windows of their own) are not its controls.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) delete child;
}

void SetUpForm(QDialog& form, const char* name, int32_t width, int32_t height) {
    form.setObjectName(QString::fromUtf8(name));
    form.setProperty("orviForm", true);
    form.setModal(true);
    setDesignGeometry(&form, 0, 0, width, height);
}

void RebuildForm(QWidget& form, const char* title, std::span<const ControlDef> design) {
    form.setWindowTitle(QString::fromUtf8(title));
    form.setLayoutDirection(Qt::RightToLeft);
    // Old controls are removed before the build so none with the same name stays behind for name
    // lookups.
    ClearControls(&form);
    BuildControls(&form, design);
}

}  // namespace orvi::forms
