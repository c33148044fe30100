#include "platform/forms/GridControl.h"

namespace orvi::forms {

Grid::Grid(QWidget* parent) : QTableView(parent) {}

}  // namespace orvi::forms
