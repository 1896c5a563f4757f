/*
 * Keeps two switches for each client as text "1" or "0" in the installation's settings section,
 * under keys that combine the client number and the switch name. A missing key reads as "0". The
 * PDF archive folder is derived from the client's template folder rather than stored.
 */
#include "clients/DocumentOutputSettings.h"

#include <QDir>

#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"

namespace {

// Client 3 with "KeepDocumentPdf" gives the key "3 KeepDocumentPdf".
QString key(int clientNumber, const char* name) {
    return QStringLiteral("%1 %2").arg(clientNumber).arg(QString::fromLatin1(name));
}

// Only "1" turns a switch on, surrounding spaces aside, so "true" or "yes" count as off.
bool readSwitch(int clientNumber, const char* name) {
    return GetSetting(kAppInvoice, state().installationSection, key(clientNumber, name),
                      QStringLiteral("0"))
               .trimmed() == QStringLiteral("1");
}

void writeSwitch(int clientNumber, const char* name, bool on) {
    SaveSetting(kAppInvoice, state().installationSection, key(clientNumber, name),
                on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

bool KeepDocumentPdf(int clientNumber) {
    return readSwitch(clientNumber, "KeepDocumentPdf");
}

void SetKeepDocumentPdf(int clientNumber, bool keep) {
    writeSwitch(clientNumber, "KeepDocumentPdf", keep);
}

bool MailAttachmentRtf(int clientNumber) {
    return readSwitch(clientNumber, "MailAttachmentRtf");
}

void SetMailAttachmentRtf(int clientNumber, bool rtf) {
    writeSwitch(clientNumber, "MailAttachmentRtf", rtf);
}

QString DocumentArchiveFolder(int clientNumber) {
    return QDir(TemplateFolder(clientNumber)).filePath(QStringLiteral("PDF"));
}
