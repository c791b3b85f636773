#pragma once

class FormCatalog;

// Registers the SMS dialogs: the settings dialog the main menu shows and the three
// dialogs of the member file's SMS commands, all long-lived.
void registerSmsForms(FormCatalog& catalog);
