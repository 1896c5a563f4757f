#pragma once

#include <QString>

// What the line computations need to know about the document being entered. The entry form
// keeps these values from the invoice address last taken over and from the chosen template.
struct LineContext {
    QString salesArea;         // ABC-Kunde: "A" other EU country, "B" abroad, "C" domestic
    QString priceLevel;        // VPcode: "2" selects VP2, anything else VP1
    QString discount;          // PositionenRabatt of the invoice address, as text
    QString typeCode;          // the document type; ORDER prices lines at the purchase price
    bool roundToFive = false;  // the client's switch OLEVerbindung: line amounts to 0.05

    bool isPurchaseOrder() const;
};
