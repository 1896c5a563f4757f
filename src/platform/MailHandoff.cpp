#include "platform/MailHandoff.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QUuid>

namespace {

constexpr char kCrLf[] = "\r\n";
// 42 bytes of UTF-8 give 56 characters of base64, 68 with "=?UTF-8?B?" and "?=": within the
// 75 an encoded word may have, and with "Subject: " still within a line of 78.
constexpr int kEncodedWordBytes = 42;
constexpr int kBase64LineLength = 76;

bool isPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Header values are one line: a line break in a subject or name must not start a new header.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.trimmed();
}

// RFC 2047 encoded words, split between characters (never inside a UTF-8 sequence) and folded.
QByteArray encodedWords(const QString& text) {
    QList<QByteArray> words;
    QByteArray chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words.append("=?UTF-8?B?" + chunk.toBase64() + "?=");
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            length = 2;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        if (chunk.size() + character.size() > kEncodedWordBytes)
            flush();
        chunk += character;
    }
    flush();
    return words.join("\r\n ");
}

QByteArray headerText(const QString& text) {
    const QString line = oneLine(text);
    return isPlainAscii(line) ? line.toLatin1() : encodedWords(line);
}

struct Address {
    QString displayName;
    QString address;
};

Address splitRecipient(const QString& recipient) {
    const QString line = oneLine(recipient);
    const qsizetype open = line.lastIndexOf(QLatin1Char('<'));
    if (open < 0 || !line.endsWith(QLatin1Char('>')))
        return {QString(), line};
    return {line.left(open).trimmed(), line.mid(open + 1, line.size() - open - 2).trimmed()};
}

QByteArray recipientHeader(const QString& recipient) {
    const Address address = splitRecipient(recipient);
    if (address.displayName.isEmpty())
        return address.address.toUtf8();
    QByteArray name;
    if (isPlainAscii(address.displayName)) {
        QString quoted = address.displayName;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        name = '"' + quoted.toLatin1() + '"';
    } else {
        name = encodedWords(address.displayName);
    }
    return name + " <" + address.address.toUtf8() + '>';
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += kBase64LineLength)
        lines += encoded.mid(i, kBase64LineLength) + kCrLf;
    return lines;
}

// The name and filename parameters of the attachment's headers.
QByteArray fileNameParameters(const QString& fileName) {
    if (isPlainAscii(fileName) && !fileName.contains(QLatin1Char('"'))) {
        const QByteArray quoted = '"' + fileName.toLatin1() + '"';
        return ";\r\n name=" + quoted +
               "\r\nContent-Disposition: attachment;\r\n filename=" + quoted;
    }
    // Mail programs read an encoded word in name= although it is not standard; filename*=
    // (RFC 2231) is the standard form.
    return ";\r\n name=\"=?UTF-8?B?" + fileName.toUtf8().toBase64() +
           "?=\"\r\nContent-Disposition: attachment;\r\n filename*=UTF-8''" +
           QUrl::toPercentEncoding(fileName);
}

QStringList xdgEmailArguments(const MailMessage& message) {
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                          oneLine(message.subject), QStringLiteral("--body"), message.body};
    if (!message.attachmentPath.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachmentPath;
    QString recipient = oneLine(message.recipient);
    // A name beginning with a dash would be read as an option; the address alone is enough.
    if (recipient.startsWith(QLatin1Char('-')))
        recipient = splitRecipient(recipient).address;
    if (!recipient.isEmpty() && !recipient.startsWith(QLatin1Char('-')))
        arguments << recipient;
    return arguments;
}

// BuildEmlMessage's text; when the attachment cannot be read, empty with the reason.
QByteArray emlText(const MailMessage& message, QString* attachmentError) {
    QByteArray attachment;
    if (!message.attachmentPath.isEmpty()) {
        QFile file(message.attachmentPath);
        if (!file.open(QIODevice::ReadOnly)) {
            if (attachmentError)
                *attachmentError = file.errorString();
            return QByteArray();
        }
        attachment = file.readAll();
    }

    const QByteArray boundary =
        "=_part_" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
    QByteArray eml;
    eml += "From: \r\n";
    eml += "To: " + recipientHeader(message.recipient) + kCrLf;
    eml += "Subject: " + headerText(message.subject) + kCrLf;
    eml += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + kCrLf;
    eml += "X-Unsent: 1\r\n";
    eml += "MIME-Version: 1.0\r\n";
    eml += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n";
    eml += kCrLf;

    // Base64 keeps the text exactly as composed, line ends and non-ASCII letters included.
    eml += "--" + boundary + kCrLf;
    eml += "Content-Type: text/plain; charset=utf-8\r\n";
    eml += "Content-Transfer-Encoding: base64\r\n\r\n";
    eml += base64Lines(message.body.toUtf8());

    if (!message.attachmentPath.isEmpty()) {
        const QFileInfo info(message.attachmentPath);
        const QString mimeType = QMimeDatabase().mimeTypeForFile(info).name();
        eml += "--" + boundary + kCrLf;
        eml += "Content-Type: " + mimeType.toLatin1() + fileNameParameters(info.fileName()) + kCrLf;
        eml += "Content-Transfer-Encoding: base64\r\n\r\n";
        eml += base64Lines(attachment);
    }
    eml += "--" + boundary + "--\r\n";
    return eml;
}

}  // namespace

MailHandoffResult HandMessageToMailProgram(const MailMessage& message) {
    MailHandoffResult result;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty())
        return result;
    // On the heap: a mail program that keeps xdg-email running must not be ended with it when
    // this function returns. Such a process deletes itself when it ends.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(xdgEmailArguments(message));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start();
    if (!process->waitForStarted()) {
        result.detail = process->errorString();
        delete process;
        return result;
    }
    if (!process->waitForFinished(XdgEmailWaitMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        result.handed = true;
        return result;
    }
    result.handed = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!result.handed)
        result.detail = QString::fromLocal8Bit(process->readAll()).trimmed();
    delete process;
    return result;
}

bool WriteEmlMessage(const MailMessage& message, const QString& path, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QString attachmentError;
    const QByteArray eml = emlText(message, &attachmentError);
    if (eml.isEmpty())
        return fail(message.attachmentPath + QStringLiteral(": ") + attachmentError);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(eml) != eml.size() || !file.commit())
        return fail(file.errorString());
    return true;
}

QByteArray BuildEmlMessage(const MailMessage& message) {
    return emlText(message, nullptr);
}
