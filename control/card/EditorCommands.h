// The card's commands that open the editing forms, browse for files, open a
// label file in its label program and put a user field into a label field
// expression. Each form is the card's one instance of it, shown modally
// after the data folder is copied into DBPath.
#pragma once

#include <string>

namespace orvi {

class MainCard;

void cmdAccDef_Click(MainCard& card);
void cmdAlterKeys_Click(MainCard& card);
void cmdEditItems_Click(MainCard& card);
void cmdRanges_Click(MainCard& card, int index);
// Shows the document settings tab.
void cmdDocDefs_Click(MainCard& card);
// Browses for a label file, a label program or a sound file into the field
// of the index; a cancelled dialog changes nothing.
void CmdDir_Click(MainCard& card, int index);
// Opens the label file of the index (0 head, 1 item, 2 line, 3 document
// label) in the label program named on the card, without waiting for it.
void ImgEdit_Click(MainCard& card, int index);
// Puts the user field the user picks, as prefix letter, point and name, into
// the label field expression of the index; a cancelled pick changes nothing.
void ImgPRM_Click(MainCard& card, int index);

void ConnectEditorCommands(MainCard& card);

}  // namespace orvi
