#pragma once

#include <QImage>

#include "templates/TemplateValues.h"

class QTextDocument;
struct ClientRow;

// The placeholders of the client's own data: name, address, contact, VAT number, bank, logo,
// and the lines made of them (sender line, footer line, bank details). Every document a client
// prints takes them from its own record, so a new client's documents carry its own letterhead
// from the first one, and the bank details are always those of its payment code.

// Size of the box the logo is fitted into, in the document's units (1/96 inch): 30 x 12 mm,
// the height of the letterhead line, so a logo never moves the address out of the envelope
// window.
inline constexpr double kLogoBoxWidth = 30.0 / 25.4 * 96.0;
inline constexpr double kLogoBoxHeight = 12.0 / 25.4 * 96.0;

// The client's values as documents print them.
TemplateClient TemplateClientOf(const ClientRow& row, const QImage& logo);

// The current client's values with its logo; empty values when its record cannot be read.
TemplateClient CurrentTemplateClient();

// "Company, Street, PLZ Town": the parts that are there.
QString OwnSenderLine(const TemplateClient& client);
// "Company · Street · PLZ Town · Phone · E-mail · VAT number": the parts that are there.
QString OwnFooterLine(const TemplateClient& client);
// "IBAN CH44 ... · Holder · Bank", or "" when the client has no IBAN.
QString OwnBankDetails(const TemplateClient& client);

// Fills every occurrence of the client placeholders in both spellings, in the body and in the
// page headers and footers. A paragraph whose client placeholders all take empty values goes
// with its label, unless it holds other placeholders: a client without IBAN prints no lone
// "Bankverbindung:", one without fax no empty fax line.
void FillClientFields(QTextDocument& document, const TemplateClient& client);
