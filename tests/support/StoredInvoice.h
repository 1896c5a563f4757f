#pragma once

#include <QString>

struct SampleInstallation;

// Stores a two-line invoice (number 5001 proposed, customer 1001) with the document template
// `templateName` in the sample client and returns the number it got; empty when it was not
// stored.
QString StoreSampleInvoice(SampleInstallation& sample, const QString& templateName);
