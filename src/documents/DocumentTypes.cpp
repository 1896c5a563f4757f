/*
 * Holds the fixed rule table of document types and finds a rule by code or by an older template
 * type name. The table is a function-local static built on first use, so pointers returned by
 * DocumentTypeRuleFor stay valid for the whole run. DocumentTypeCode reduces a lookup to the
 * rule's code.
 */
#include "documents/DocumentTypes.h"

#include "clients/DirectoryUpgrade.h"

const QList<DocumentTypeRule>& DocumentTypes() {
    using namespace DocumentType;
    // code, name, description, item lines, purchase prices, needs a line, posted, stock,
    // stock warnings
    static const QList<DocumentTypeRule> types{
        {Offer, 2862, 2863, true, false, true, false, 0, false},
        {OrderConfirmation, 2864, 2865, true, false, true, false, 0, false},
        {BillOfDelivery, 2866, 2867, true, false, true, false, -1, true},
        {Invoice, 2868, 2869, true, false, true, true, -1, true},
        {CreditNote, 2870, 2871, true, false, true, true, +1, false},
        {PaymentReminder, 2872, 2873, true, false, true, false, 0, false},
        {Order, 2900, 2901, true, true, true, false, 0, false},
        {WithItems, 2876, 2877, true, false, true, false, 0, false},
        {WithoutItems, 2874, 2875, false, false, false, false, 0, false},
        {AddressLabel, 2878, 2879, false, false, false, false, 0, false},
    };
    return types;
}

const DocumentTypeRule* DocumentTypeRuleFor(const QString& codeOrName) {
    // A name that TemplateTypeCodeForName knows is turned into its code first; otherwise the input
    // itself is compared as a code.
    const QString fromName = TemplateTypeCodeForName(codeOrName);
    const QString& code = fromName.isEmpty() ? codeOrName : fromName;
    for (const DocumentTypeRule& rule : DocumentTypes())
        if (rule.code == code)
            return &rule;
    return nullptr;
}

QString DocumentTypeCode(const QString& codeOrName) {
    const DocumentTypeRule* rule = DocumentTypeRuleFor(codeOrName);
    return rule ? rule->code : QString();
}
