#pragma once

class FormCatalog;

// The card loss, loss log and card password forms, by class.
void registerCardLossForms(FormCatalog& catalog);
