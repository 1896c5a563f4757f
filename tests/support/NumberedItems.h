#pragma once

// Replaces the current client's items by `count` numbered ones for list tests: numbers
// A100001 ... (sorted by number, row r holds A(100001 + r)), descriptions "Artikel <i>", stock
// i modulo 50, sales price i x 1.2345. False when the database refuses.
bool ReplaceItemsWithNumbered(int count);
