#pragma once

class FormCatalog;

// Registers the database maintenance: the backup and restore commands, the backup at
// close with its reminder, the initialisation and the history deletion window.
void registerMaintenanceForms(FormCatalog& catalog);
