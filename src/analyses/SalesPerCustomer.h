#pragma once

#include "analyses/SalesFilter.h"
#include "analyses/SalesRun.h"

// Sales and margin per customer: the work table SalesClients with a row for every address
// number that has counted lines in the period (numbers differing only in letter case are one
// customer) and a total row written last, and the detail SalesClientsDetails with one
// customer's lines, each with its own figures. Both are temporary tables of the given
// connection. Without any counted line the summary stays empty, without a total row.

// The summary. The name columns are those of the customer's latest document in the period
// (by date, then number): the address as it stood last.
SalesRun BuildSalesClients(Database& clientDb, const SalesFilter& filter);

// The detail of address number `kdNr`, ordered by date: the quantity as stored, the revenue
// and cost negated for a credit note, descriptions whole.
SalesRun BuildSalesClientsDetails(Database& clientDb, const SalesFilter& filter,
                                  const QString& kdNr);
