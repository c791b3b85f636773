#pragma once

#include <QString>

// The message text as the gateway takes it: each of ; * # % < > + space [ ] becomes
// "%" and its code in two upper-case hex digits; every other character, Chinese
// included, stays as it is.
QString EscapeSmsText(const QString& text);
