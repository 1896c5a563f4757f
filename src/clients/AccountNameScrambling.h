#pragma once

#include <QString>

// How a company file hides its account names. The file's key text decides: exactly
// kPlainKeyTextLength characters means the names are stored plain; a longer key text means
// they are scrambled under the key, the first `key length` characters of the key text.
//
// Scrambling: every UTF-16 code unit of the name is XORed with the key's code unit at
// (index mod key size) and written as four upper-case hex digits, so a scrambled name is plain
// ASCII inside its quotes whatever the name's letters are ("Bäckerei" stays exact).

constexpr int kPlainKeyTextLength = 40;

// The key of a key text; empty when names are stored plain or the key length gives no key.
QString AccountNameKey(const QString& keyText, int keyLength);

// `key` must not be empty.
QString ScrambleAccountName(const QString& name, const QString& key);

// False when `scrambled` is not a multiple of four hex digits (a damaged file); `key` must not
// be empty.
bool UnscrambleAccountName(const QString& scrambled, const QString& key, QString& name);
