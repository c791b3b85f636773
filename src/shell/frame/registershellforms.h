#pragma once

class FormCatalog;

// Registers the application shell's own forms and commands with the catalogue.
void registerShellForms(FormCatalog& catalog);
