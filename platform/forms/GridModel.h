// The table model behind a bound grid: column 0 is the fixed selector column,
// columns 1 on are the fields of the data control's record source. It holds
// the grid's column settings (alignment, header text, drop-down list, which
// columns the user may edit) and the cell settings set by code (picture of
// the selector column, background colours), and writes the user's edits into
// the bound table through the data control.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvi::forms {

class DataControl;

// A column's drop-down list: "..." gives a cell button; "|#n;text|#m;text"
// shows the text and stores the number (a leading "|" lets the user type too).
struct ComboList {
    bool button = false;
    bool typing = false;
    std::vector<std::pair<std::string, std::string>> entries;  // stored value, text shown
    static ComboList Parse(const std::string& text);
    // The text shown for a stored value (the value itself when not listed).
    std::string TextOf(const std::string& value) const;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void Bind(DataControl* data);
    DataControl* Data() const { return data_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The text of a data cell (model row and column) as the grid shows it.
    std::string CellText(int row, int col) const;
    std::string HeaderText(int col) const;
    void SetHeaderText(int col, std::string text);
    int Alignment(int col) const;
    void SetAlignment(int col, int code);
    const ComboList& Combo(int col) const;
    void SetCombo(int col, const std::string& text);
    std::string ComboText(int col) const;
    void SetColEditable(int col, bool editable);
    bool ColEditable(int col) const;
    void SetEditable(bool on);
    bool Editable() const { return editable_; }
    void SetPicture(std::string picture, int alignment);
    const std::string& Picture() const { return picture_; }
    int PictureAlignment() const { return pictureAlignment_; }
    void SetBackColor(int row, int col, QColor color);
    QColor BackColor(int row, int col) const;
    void SetErrorTitle(std::string title) { errorTitle_ = std::move(title); }

signals:
    // The user's edit of a cell (model row and column) was stored.
    void Edited(int row, int col);

private:
    DataControl* data_ = nullptr;
    std::map<int, std::string> headers_;
    std::map<int, int> alignments_;
    std::map<int, ComboList> combos_;
    std::map<int, std::string> comboTexts_;
    std::map<int, bool> colEditable_;
    std::map<std::pair<int, int>, QColor> colors_;
    std::string picture_;
    int pictureAlignment_ = 4;
    bool editable_ = false;
    std::string errorTitle_ = "Error";
};

// Qt's alignment of a grid alignment code (0 left-top to 8 right-bottom,
// 1 left-centre, 4 centred, 7 right-centre), absolute whatever the layout
// direction.
Qt::Alignment GridAlignment(int code);

}  // namespace orvi::forms
