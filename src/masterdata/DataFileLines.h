#pragma once

#include <QFile>
#include <QString>

// Reads a shipped data file ("Post.txt", "steuersatz.txt") line by line within limits, so
// that a wrong file (a huge one, one without line ends, a binary one) costs neither time nor
// memory before it is refused. Lines are UTF-8 (a leading byte order mark is dropped) and end
// with LF or CR LF; empty lines are passed over.
class DataFileLines {
public:
    DataFileLines(const QString& path, qint64 maxFileBytes, int maxLineBytes);

    // False, with error(), when the file cannot be opened or is larger than its limit.
    bool open();
    // Moves to the next line that is not empty. False at the end of the file, and when
    // reading failed or the file went past its limit while being read (then error() is set).
    bool next();

    int number() const { return number_; }  // of the current line, from 1
    // The current line without its line end. Not usable: longer than the limit (then only
    // its start is kept), not UTF-8, or holding control characters other than the tab.
    const QString& text() const { return text_; }
    bool usable() const { return usable_; }

    // Names the file and what went wrong (text table); empty when nothing did.
    QString error() const { return error_; }

private:
    bool readLine(QByteArray& line, bool& tooLong);

    QFile file_;
    qint64 maxFileBytes_;
    int maxLineBytes_;
    qint64 bytesRead_ = 0;
    int number_ = 0;
    QString text_;
    bool usable_ = false;
    QString error_;
};

// The lines of a data file that hold no valid record.
struct BadLines {
    int count = 0;
    int firstNumber = 0;
    QString firstText;  // shortened for a message

    void add(int number, const QString& text);
    // A file without a valid record, or with more bad lines than valid records, is refused
    // as a whole: it is not the file it is named after.
    bool refuse(int validRecords) const { return validRecords == 0 || count > validRecords; }
};

// "The file holds no usable data and was not loaded; the table stays as it was", the file
// and the first bad line, if any.
QString DataFileRefusedText(const QString& path, const BadLines& bad);
// "Invalid lines were skipped", how many, the file and the first of them.
QString DataFileSkippedText(const QString& path, const BadLines& bad);
