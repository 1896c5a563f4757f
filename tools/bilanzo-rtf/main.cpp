// bilanzo-rtf: converts RTF files with the program's own reader and writer.
//   bilanzo-rtf text IN.rtf OUT.txt   body text as UTF-8
//   bilanzo-rtf rtf  IN.rtf OUT.rtf   read and write again
//   bilanzo-rtf pdf  IN.rtf OUT.pdf   printed layout as an A4 PDF (margins, headers, footers)

#include "platform/RichTextPrinter.h"
#include "platform/RtfPlainText.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

namespace {

int fail(const QString& message) {
    QTextStream(stderr) << "bilanzo-rtf: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts in QTextDocument need a GUI application; none is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList modes{QStringLiteral("text"), QStringLiteral("rtf"), QStringLiteral("pdf")};
    if (args.size() != 4 || !modes.contains(args.at(1)))
        return fail(QStringLiteral("usage: bilanzo-rtf text|rtf|pdf IN.rtf OUT"));

    QTextDocument document;
    const RtfReadResult result = RtfReader::readFile(args.at(2), &document);
    if (!result.ok) {
        if (document.isEmpty() || result.error.startsWith(QLatin1String("not an RTF")) ||
            result.error.startsWith(QLatin1String("cannot")))
            return fail(result.error);
        // Damaged files are converted as far as they could be read.
        QTextStream(stderr) << "bilanzo-rtf: warning: " << result.error << '\n';
    }

    if (args.at(1) == QLatin1String("rtf")) {
        QString error;
        if (!RtfWriter::writeFile(document, args.at(3), &error))
            return fail(error);
        return 0;
    }
    if (args.at(1) == QLatin1String("pdf")) {
        QString error;
        if (!WriteRichTextPdf(document, args.at(3), &error))
            return fail(error);
        return 0;
    }
    QSaveFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly) || out.write(RtfBodyText(document).toUtf8() + '\n') < 0 ||
        !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(3), out.errorString()));
    return 0;
}
