#include "masterdata/DataFileLines.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// How much of a bad line a message shows.
constexpr int kShownLineLength = 60;

QString firstBadLineText(const BadLines& bad) {
    if (bad.count == 0)
        return {};
    return QStringLiteral("\n%1 %2: %3")
        .arg(GetText(Text::FirstInvalidLine))
        .arg(bad.firstNumber)
        .arg(bad.firstText);
}

bool holdsControlCharacters(const QString& text) {
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

}  // namespace

DataFileLines::DataFileLines(const QString& path, qint64 maxFileBytes, int maxLineBytes)
    : file_(path), maxFileBytes_(maxFileBytes), maxLineBytes_(maxLineBytes) {}

bool DataFileLines::open() {
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = file_.fileName() + QStringLiteral(": ") + file_.errorString();
        return false;
    }
    if (file_.size() > maxFileBytes_) {
        error_ = GetText(Text::FileTooLargeDataNot) + '\n' + file_.fileName();
        return false;
    }
    return true;
}

// Reads one line with its line end; the rest of a line longer than the limit is read over.
bool DataFileLines::readLine(QByteArray& line, bool& tooLong) {
    line = file_.readLine(maxLineBytes_ + 2);  // room for CR LF
    bytesRead_ += line.size();
    tooLong = !line.endsWith('\n') && !file_.atEnd();
    while (tooLong && !file_.atEnd() && bytesRead_ <= maxFileBytes_) {
        const QByteArray rest = file_.readLine(64 * 1024);
        if (rest.isEmpty())
            break;
        bytesRead_ += rest.size();
        if (rest.endsWith('\n'))
            break;
    }
    // A file that grows while it is read, or a device without a size, is held to the limit
    // as well.
    if (bytesRead_ > maxFileBytes_) {
        error_ = GetText(Text::FileTooLargeDataNot) + '\n' + file_.fileName();
        return false;
    }
    if (file_.error() != QFileDevice::NoError) {
        error_ = file_.fileName() + QStringLiteral(": ") + file_.errorString();
        return false;
    }
    return true;
}

bool DataFileLines::next() {
    while (!file_.atEnd()) {
        QByteArray line;
        bool tooLong = false;
        if (!readLine(line, tooLong))
            return false;
        if (line.isEmpty())
            return false;
        ++number_;
        if (number_ == 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() && !tooLong)
            continue;
        text_ = QString::fromUtf8(line);
        // A byte sequence that is not UTF-8 comes back from the round trip changed.
        usable_ = !tooLong && text_.toUtf8() == line && !holdsControlCharacters(text_);
        return true;
    }
    return false;
}

void BadLines::add(int number, const QString& text) {
    if (count++ > 0)
        return;
    firstNumber = number;
    firstText = text.left(kShownLineLength);
    for (QChar& c : firstText) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
}

QString DataFileRefusedText(const QString& path, const BadLines& bad) {
    return GetText(Text::FileHoldsNoUsableData) + '\n' + path + firstBadLineText(bad);
}

QString DataFileSkippedText(const QString& path, const BadLines& bad) {
    return QStringLiteral("%1 %2\n%3")
               .arg(GetText(Text::InvalidLinesWereSkippedAll))
               .arg(bad.count)
               .arg(path) +
           firstBadLineText(bad);
}
