/*
 * Locates the RTF test corpus and words the skip message for when it is absent.
 */
#include "support/RtfCorpus.h"

#include <QByteArray>

QString RtfCorpusDirectory() {
    const QString dir = qEnvironmentVariable("BILANZO_RTF_CORPUS");
    // An empty variable counts as unset.
    return dir.isEmpty() ? QStringLiteral(TEST_SHARED_DIR "/rtf-corpus") : dir;
}

QByteArray RtfCorpusMissing(const QString& directory) {
    return "RTF corpus not found in " + directory.toUtf8() +
           " (set BILANZO_RTF_CORPUS, or put the shared folder beside the checkout)";
}
