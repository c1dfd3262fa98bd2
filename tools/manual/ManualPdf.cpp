// Renders the user manual's Markdown chapters and the window's pictures into one PDF with Qt's
// own text engine. Each chapter (a level-one heading) starts on a new page.
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <cstdio>

namespace {
// Widest a picture is drawn, in the 96-dpi pixels the document is laid out in: the text
// width of an A4 page with the print margins.
constexpr int kMaxImageWidth = 620;

bool readText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manualpdf: cannot read %s\n", qPrintable(path));
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// Loads every picture the chapters name from the pictures folder (by file name) and fits it to
// the page width. False, naming it, when one is missing: the manual would show a hole.
bool attachImages(QTextDocument *doc, const QDir &images)
{
    // Collected first: changing a fragment's format while iterating would leave the iterator
    // pointing into merged fragments, and turn text into image characters.
    QVector<QPair<int, QTextImageFormat>> found;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                found.append({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    bool ok = true;
    QTextCursor cursor(doc);
    for (auto &[position, format] : found) {
        const QString name = format.name();
        const QImage image(images.filePath(QFileInfo(name).fileName()));
        if (image.isNull()) {
            std::fprintf(stderr, "manualpdf: no picture %s in %s\n", qPrintable(name), qPrintable(images.path()));
            ok = false;
            continue;
        }
        doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
        const int width = qMin(image.width(), kMaxImageWidth);
        format.setWidth(width);
        format.setHeight(qreal(image.height()) * width / image.width());
        // One image character each: the format change keeps positions as they were.
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return ok;
}

// Chapter headings start a page; the title page comes first.
void breakBeforeChapters(QTextDocument *doc)
{
    QVector<int> chapters;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1)
            chapters.append(block.position());
    }
    QTextCursor cursor(doc);
    for (int i = 1; i < chapters.size(); ++i) {
        cursor.setPosition(chapters[i]);
        QTextBlockFormat format = cursor.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}

// Code blocks and code spans in a fixed-pitch font: the importer asks the platform for one, and
// the offscreen platform answers with the proportional default.
void fixCodeFont(QTextDocument *doc)
{
    QTextCharFormat mono;
    mono.setFontFamily(QStringLiteral("monospace"));
    mono.setFontStyleHint(QFont::TypeWriter);
    mono.setFontFixedPitch(true);
    // The importer marks code by that answer's family alone.
    const QString codeFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QVector<QPair<int, int>> ranges;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(QTextFormat::BlockCodeFence) || format.hasProperty(QTextFormat::BlockCodeLanguage)) {
            ranges.append({block.position(), block.length() - 1});
            continue;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!codeFamily.isEmpty() && fragment.charFormat().fontFamily() == codeFamily)
                ranges.append({fragment.position(), fragment.length()});
        }
    }
    QTextCursor cursor(doc);
    for (const auto &[position, length] : ranges) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mono);
    }
}

QString chapterTitle(const QString &markdown)
{
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("# ")))
            return line.mid(2).trimmed();
    }
    return QString();
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A private runtime folder: a build has none of its own, and Qt warns without one.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders Markdown chapters and pictures into one PDF."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PDF to write."), QStringLiteral("file"));
    const QCommandLineOption imagesOption(QStringLiteral("images"), QStringLiteral("Folder of the pictures."),
                                          QStringLiteral("dir"));
    const QCommandLineOption versionOption(QStringLiteral("program-version"), QStringLiteral("Version on the title page."),
                                           QStringLiteral("text"));
    parser.addOptions({outOption, imagesOption, versionOption});
    parser.addPositionalArgument(QStringLiteral("chapters"), QStringLiteral("Markdown files, in order."));
    parser.process(app);
    const QStringList chapters = parser.positionalArguments();
    if (!parser.isSet(outOption) || chapters.isEmpty()) {
        std::fprintf(stderr, "manualpdf: --out and at least one chapter are required\n");
        return 2;
    }

    QString body;
    QStringList titles;
    for (const QString &path : chapters) {
        QString text;
        if (!readText(path, &text))
            return 1;
        titles << chapterTitle(text);
        body += text + QStringLiteral("\n\n");
    }
    QString markdown = QStringLiteral("# TarvoKRM User Manual\n\n");
    if (parser.isSet(versionOption))
        markdown += QStringLiteral("Version %1\n\n").arg(parser.value(versionOption));
    markdown += QStringLiteral("## Contents\n\n");
    for (const QString &title : titles)
        markdown += QStringLiteral("- %1\n").arg(title);
    markdown += QStringLiteral("\n") + body;

    QTextDocument doc;
    doc.setMarkdown(markdown);
    doc.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("TarvoKRM User Manual"));
    breakBeforeChapters(&doc);
    fixCodeFont(&doc);
    if (!attachImages(&doc, QDir(parser.value(imagesOption))))
        return 1;

    // Written through a save file: a failed run leaves the previous manual in place.
    QSaveFile file(parser.value(outOption));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "manualpdf: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("TarvoKRM User Manual"));
        writer.setCreator(QStringLiteral("TarvoKRM"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        doc.print(&writer);
    }
    if (!file.commit()) {
        std::fprintf(stderr, "manualpdf: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
