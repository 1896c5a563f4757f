#pragma once

#include <QString>

// The folder of the RTF corpus: BILANZO_RTF_CORPUS when set, otherwise rtf-corpus in the shared
// folder beside the checkout. It may be missing; tests that need it skip and say so.
QString RtfCorpusDirectory();

// Why a corpus test is skipped: the folder it looked in and how to give it one.
QByteArray RtfCorpusMissing(const QString& directory);
