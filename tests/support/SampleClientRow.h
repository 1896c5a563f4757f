#pragma once

#include "clients/ClientRow.h"

// Client 1 as a Swiss company with its name and address (the payment part's creditor and the
// seller of electronic invoices); payment data and defaults are left to the test.
ClientRow SampleClientRow();
