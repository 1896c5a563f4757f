#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/TextDecoding.h"

// An import file read piece by piece, one record at a time, so that neither its text nor its
// records are ever held whole: the check pass and the import pass each read the file once.
//
// One record a line (the first line too), lines ended by CR LF or LF (an empty line is a
// record too), fields separated by tabs without quoting. The encoding follows the file's
// byte-order mark (UTF-8, UTF-16 LE or BE, as spreadsheets write "Unicode text"); without one
// the file is UTF-8 when it is valid UTF-8 throughout, else Windows-1252.
//
// A file is refused as a whole, before anything is imported, when it is larger than its limit,
// when a line holds a NUL character (a binary file, or UTF-16 without its byte-order mark),
// when it holds bytes that are no characters of its marked encoding, or when a line is longer
// than any import line can be. Nothing with a NUL character ever leaves this reader.

// The largest import file: 200 MB hold well over a million item or address lines of usual
// length (100,000 items of the benchmark take 17 MB), far more master data than a small
// business keeps, and are checked and imported in under a minute. A larger file is no import
// file of this program.
constexpr qint64 kMaxImportFileBytes = 200 * 1024 * 1024;

// The longest line: an address line of the longest fields takes about 1,000 characters, and
// spreadsheets may add columns that are ignored.
constexpr qsizetype kMaxImportLineChars = 1024 * 1024;

// Why a file is refused: the message's text number and what follows it (the limit or the
// line number).
struct ImportRefusal {
    int text = 0;
    QString detail;
    QString message() const;
};

class ImportFileLines {
public:
    // `file` is open for reading at its start; `maxBytes` is the limit of its size.
    explicit ImportFileLines(QIODevice& file, qint64 maxBytes = kMaxImportFileBytes);

    // Checks the size and finds the encoding (reading a file without byte-order mark through
    // once). False when the file is refused or cannot be read.
    bool start();
    // Moves to the next record. False at the end of the file, and when the file is refused
    // from here on or cannot be read (refusal() or error() tell which).
    bool next();

    qsizetype number() const { return number_; }  // of the current line, from 1
    // A checksum of the bytes read so far: the import pass reads the same file as the check
    // pass only when both end with the same checksum.
    size_t fingerprint() const { return fingerprint_; }
    const QStringList& fields() const { return fields_; }
    TextEncoding encoding() const { return encoding_; }

    const std::optional<ImportRefusal>& refusal() const { return refusal_; }
    QString error() const { return error_; }  // the file system's reason

private:
    bool readPiece();
    bool readFailed();
    void refuse(int text, const QString& detail);
    void splitFields(QStringView line);

    QIODevice& file_;
    qint64 maxBytes_;
    qint64 bytesRead_ = 0;
    size_t fingerprint_ = 0;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::optional<TextDecoder> decoder_;
    QByteArray piece_;
    QString text_;  // decoded text not handed out yet, from textStart_
    qsizetype textStart_ = 0;
    bool atEnd_ = false;
    qsizetype number_ = 0;
    QStringList fields_;
    std::optional<ImportRefusal> refusal_;
    QString error_;
};
