#pragma once

class FormCatalog;

// Card issue with its introducer picker, and the member import it opens.
void registerCardIssueForms(FormCatalog& catalog);
