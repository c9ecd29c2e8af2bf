// The table commands of the File menu, "&Load Table" and "&Regular Table", on the engine's
// table commands with the data folder of the window.
#include "app/holder.h"
#include "platform/dialogs.h"

void Holder::mnuLoadTable_Click() { game.LoadTableCommand(DataFolder); }

void Holder::mnuRegularTable_Click() { game.RegularTableCommand(); }

bool Holder::HaveFileDialog() { return OwnDialogPort.HaveFileDialog(); }
