#include "exchange/ImportFileLines.h"

#include <QFileDevice>
#include <QHash>

#include "core/TextTable.h"

namespace {

// The file is read in pieces of this size: large enough that reading costs nothing per line,
// small enough that the text held at a time stays a few megabytes.
constexpr qint64 kPieceBytes = 1024 * 1024;

// Room for the fields of a usual line, reserved up front.
constexpr qsizetype kUsualColumns = 26;

constexpr qint64 kMegabyte = 1024 * 1024;

}  // namespace

QString ImportRefusal::message() const {
    return GetText(text) + QLatin1Char(' ') + detail;
}

ImportFileLines::ImportFileLines(QIODevice& file, qint64 maxBytes)
    : file_(file), maxBytes_(maxBytes) {
    fields_.reserve(kUsualColumns);
}

void ImportFileLines::refuse(int text, const QString& detail) {
    refusal_ = ImportRefusal{text, detail};
}

bool ImportFileLines::readFailed() {
    const auto* device = qobject_cast<const QFileDevice*>(&file_);
    if (!device || device->error() == QFileDevice::NoError)
        return false;
    error_ = device->errorString();
    return true;
}

bool ImportFileLines::start() {
    const auto tooLarge = [this] {
        refuse(2415, QStringLiteral("%1 MB").arg(maxBytes_ / kMegabyte));
        return false;
    };
    if (file_.size() > maxBytes_)
        return tooLarge();
    const QByteArray head = file_.peek(4);
    const ByteOrderMark mark = ReadByteOrderMark(head);
    if (mark.length > 0) {
        encoding_ = mark.encoding;
        fingerprint_ = qHashBits(head.constData(), size_t(mark.length), fingerprint_);
        bytesRead_ = file_.skip(mark.length);
    } else {
        // Without a mark, one byte that is not UTF-8 anywhere makes it an older file in the
        // Windows code page: the whole file is looked through before its first line is read.
        const qint64 origin = file_.pos();
        Utf8Check utf8;
        qint64 scanned = 0;
        while (!utf8.invalid()) {
            const QByteArray piece = file_.read(kPieceBytes);
            if (piece.isEmpty())
                break;
            scanned += piece.size();
            if (scanned > maxBytes_)
                return tooLarge();
            utf8.add(piece);
        }
        if (readFailed())
            return false;
        encoding_ = utf8.valid() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        if (!file_.seek(origin)) {
            error_ = file_.errorString();
            return false;
        }
    }
    decoder_.emplace(encoding_);
    return true;
}

bool ImportFileLines::readPiece() {
    piece_.resize(kPieceBytes);
    const qint64 got = file_.read(piece_.data(), kPieceBytes);
    if (got < 0 || readFailed()) {
        if (error_.isEmpty())
            error_ = file_.errorString();
        return false;
    }
    bytesRead_ += got;
    fingerprint_ = qHashBits(piece_.constData(), size_t(got), fingerprint_);
    // A file that grows while it is read is held to the limit as well.
    if (bytesRead_ > maxBytes_) {
        refuse(2415, QStringLiteral("%1 MB").arg(maxBytes_ / kMegabyte));
        return false;
    }
    text_.remove(0, textStart_);
    textStart_ = 0;
    const qsizetype decodedFrom = text_.size();
    text_ += decoder_->decode(QByteArrayView(piece_.constData(), got));
    atEnd_ = got == 0 || file_.atEnd();
    if (decoder_->hasError() || (atEnd_ && decoder_->cutOff())) {
        // Named by the line of the first character that could not be read.
        qsizetype bad = text_.indexOf(QChar(QChar::ReplacementCharacter), decodedFrom);
        if (bad < 0)
            bad = text_.size();
        const qsizetype line = number_ + 1 + QStringView(text_).first(bad).count(u'\n');
        refuse(2417, QString::number(line));
        return false;
    }
    return true;
}

void ImportFileLines::splitFields(QStringView line) {
    fields_.clear();
    qsizetype fieldStart = 0;
    for (;;) {
        const qsizetype tab = line.indexOf(u'\t', fieldStart);
        fields_ << line.mid(fieldStart, tab < 0 ? -1 : tab - fieldStart).toString();
        if (tab < 0)
            return;
        fieldStart = tab + 1;
    }
}

bool ImportFileLines::next() {
    if (refusal_ || !error_.isEmpty() || !decoder_)
        return false;
    for (;;) {
        const qsizetype end = text_.indexOf(u'\n', textStart_);
        if (end >= 0 || (atEnd_ && textStart_ < text_.size())) {
            const qsizetype lineEnd = end >= 0 ? end : text_.size();
            QStringView line = QStringView(text_).sliced(textStart_, lineEnd - textStart_);
            textStart_ = end >= 0 ? end + 1 : text_.size();
            ++number_;
            if (line.endsWith(u'\r'))
                line.chop(1);
            if (line.size() > kMaxImportLineChars) {
                refuse(2418, QString::number(number_));
                return false;
            }
            if (line.contains(QChar(0))) {
                refuse(2416, QString::number(number_));
                return false;
            }
            splitFields(line);
            return true;
        }
        if (atEnd_)
            return false;
        if (text_.size() - textStart_ > kMaxImportLineChars) {
            refuse(2418, QString::number(number_ + 1));
            return false;
        }
        if (!readPiece())
            return false;
    }
}
