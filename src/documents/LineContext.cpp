/*
 * Compares the held type code exactly with the ORDER code.
 */
#include "documents/LineContext.h"

#include "documents/DocumentTypes.h"

bool LineContext::isPurchaseOrder() const {
    return typeCode == DocumentType::Order;
}
