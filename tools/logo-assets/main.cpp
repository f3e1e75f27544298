// logo-assets: renders Kelvora's logo pictures from the pinned simple-icons
// package and the rows list, and writes everything that derives from them:
//   resources/image/<key>.png, resources/qt.png, resources/kelvora.qrc,
//   resources/LOGO-LICENSES.md, catalogue/logocatalogue.cpp,
//   docs/logo-contact-sheet.png, and the program's icon drawn from the row-0
//   emblem: resources/icon/kelvora.png and app/kelvora.ico.
// The output depends only on the inputs: no time stamps, a font loaded from
// a fixed file (not through the system's font configuration), fixed order.
//
// Usage: logo-assets --root REPO --icons DIR --rows FILE --font FILE

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "logo-assets: %s\n", qPrintable(message));
    std::exit(1);
}

// ---------------------------------------------------------------- inputs

struct Icon
{
    QString slug;
    QString title;
    QColor colour;
    QString hex;
    QString source;
    QString licence;     // SPDX id or "custom"; empty when none is recorded
    QString licenceUrl;
    QByteArray pathData; // the single path of the 24 x 24 icon
};

struct Row
{
    QString key;
    QString name;
    QString slug;
    QString layout;
    int width = 512;
    QString format = QStringLiteral("rgba");
    bool halo = false;
    double ratio = 1.9;
    const Icon *icon = nullptr;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

QHash<QString, Icon> readIcons(const QString &packageDir, QString *version)
{
    const QJsonObject package = QJsonDocument::fromJson(readFile(packageDir + "/package.json")).object();
    *version = package.value("version").toString();
    if (version->isEmpty())
        fail("simple-icons package.json has no version");

    const QJsonArray list = QJsonDocument::fromJson(readFile(packageDir + "/data/simple-icons.json")).array();
    if (list.isEmpty())
        fail("simple-icons data/simple-icons.json is empty or unreadable");
    QHash<QString, Icon> icons;
    for (const QJsonValue &value : list) {
        const QJsonObject o = value.toObject();
        Icon icon;
        icon.slug = o.value("slug").toString();
        icon.title = o.value("title").toString();
        icon.hex = o.value("hex").toString().toUpper();
        icon.colour = QColor(QLatin1Char('#') + icon.hex);
        icon.source = o.value("source").toString();
        const QJsonObject licence = o.value("license").toObject();
        icon.licence = licence.value("type").toString();
        icon.licenceUrl = licence.value("url").toString();
        icons.insert(icon.slug, icon);
    }
    return icons;
}

QByteArray iconPath(const QString &packageDir, const QString &slug)
{
    const QByteArray svg = readFile(packageDir + "/icons/" + slug + ".svg");
    static const QRegularExpression pathRe(QStringLiteral("<path d=\"([^\"]+)\""));
    const QRegularExpressionMatch m = pathRe.match(QString::fromUtf8(svg));
    if (!m.hasMatch())
        fail(QStringLiteral("icon %1 has no single path").arg(slug));
    return m.captured(1).toUtf8();
}

bool licenceAllowed(const QString &licence)
{
    // Non-commercial or no-derivatives terms are out, and so is a custom
    // licence whose terms the package does not state.
    const QStringList parts = licence.toUpper().split(QLatin1Char('-'));
    return !parts.contains("NC") && !parts.contains("ND") && licence != "custom";
}

QVector<Row> readRows(const QString &path, const QHash<QString, Icon> &icons, const QString &packageDir,
                      QHash<QString, Icon> *used)
{
    QVector<Row> rows;
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'));
    static const QRegularExpression keyRe(QStringLiteral("^[a-z0-9+]{2,18}$"));
    QSet<QString> keys, names;
    int plusKeys = 0;
    for (int n = 0; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 4)
            fail(QStringLiteral("%1:%2: expected key, name, slug, layout[, options]").arg(path).arg(n + 1));
        Row row;
        row.key = f.at(0);
        row.name = f.at(1);
        row.slug = f.at(2);
        row.layout = f.at(3);
        const QStringList options = f.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &option : options) {
            if (option.startsWith("size="))
                row.width = option.mid(5).toInt();
            else if (option.startsWith("fmt="))
                row.format = option.mid(4);
            else if (option == "halo")
                row.halo = true;
            else if (option.startsWith("ratio="))
                row.ratio = option.mid(6).toDouble();
            else
                fail(QStringLiteral("%1:%2: unknown option %3").arg(path).arg(n + 1).arg(option));
        }
        const QString where = QStringLiteral("%1:%2 (%3)").arg(path).arg(n + 1).arg(row.key);
        if (!keyRe.match(row.key).hasMatch())
            fail(where + ": key must be 2-18 characters of [a-z0-9+]");
        if (row.name.size() < 2 || row.name.size() > 44 || row.name.trimmed() != row.name)
            fail(where + ": display name must be 2-44 characters, not padded");
        if (keys.contains(row.key) || names.contains(row.name))
            fail(where + ": duplicate key or display name");
        keys.insert(row.key);
        names.insert(row.name);
        if (row.key.contains(QLatin1Char('+')))
            ++plusKeys;
        if (row.width < 64 || row.width > 2048)
            fail(where + ": width out of range");
        if (rows.isEmpty()) {
            if (row.key != "windows" || row.name != "Windows" || row.layout != "emblem")
                fail(where + ": row 0 must be windows / Windows / emblem");
        } else {
            if (rows.size() > 1 && !(rows.last().key < row.key))
                fail(where + ": rows after the first must ascend by key");
            if (!icons.contains(row.slug))
                fail(where + ": no icon with slug " + row.slug);
            const Icon &icon = icons[row.slug];
            if (!licenceAllowed(icon.licence))
                fail(where + ": icon licence " + icon.licence + " is not allowed");
            if (!used->contains(row.slug)) {
                Icon copy = icon;
                copy.pathData = iconPath(packageDir, row.slug);
                used->insert(row.slug, copy);
            }
            row.icon = &(*used)[row.slug];
        }
        rows.append(row);
    }
    if (plusKeys != 2)
        fail(QStringLiteral("exactly two keys must hold '+', found %1").arg(plusKeys));
    // Pointers into *used stay valid: it is not modified after this point.
    for (Row &row : rows)
        if (row.layout != "emblem")
            row.icon = &(*used)[row.slug];
    return rows;
}

// ---------------------------------------------------------------- drawing

const QColor plateColour(0xF4, 0xF4, 0xF2);
const QColor lightText(0xF2, 0xF2, 0xF2);
const QColor darkInk(0x16, 0x16, 0x18);

double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Below this relative luminance a colour is too dark to read on black
// (contrast ratio to black under 5:1) and gets a light backing.
constexpr double darkLimit = 0.2;

bool tooDark(const QColor &c)
{
    return luminance(c) < darkLimit;
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// White or near-black, whichever stands out more on the given fill.
QColor inkOn(const QColor &fill)
{
    return contrast(Qt::white, fill) >= contrast(darkInk, fill) ? QColor(Qt::white) : darkInk;
}

QString colourName(const QColor &c)
{
    return c.name(QColor::HexRgb).toUpper();
}

// Draws the 24 x 24 icon into rect. A halo draws the silhouette widened in a
// light colour first, so a dark icon sits on a light outline of its own shape.
void drawIcon(QPainter &p, const Icon &icon, const QRectF &rect, const QColor &colour, bool halo = false)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-2 -2 28 28\">";
    if (halo)
        svg += "<path d=\"" + icon.pathData + "\" fill=\"" + colourName(plateColour).toLatin1() + "\" stroke=\""
               + colourName(plateColour).toLatin1() + "\" stroke-width=\"2.6\" stroke-linejoin=\"round\"/>";
    svg += "<path d=\"" + icon.pathData + "\" fill=\"" + colourName(colour).toLatin1() + "\"/></svg>";
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        fail("QtSvg cannot read icon " + icon.slug);
    // The view box has a 2-unit margin for the halo; scale it so the icon
    // itself fills rect.
    const double unit = rect.width() / 24.0;
    renderer.render(&p, rect.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit));
}

class TextFont
{
public:
    explicit TextFont(const QString &file)
        : raw(file, reference, QFont::PreferNoHinting)
    {
        if (!raw.isValid())
            fail("cannot load font " + file);
    }

    // Outline of text at the given pixel size, with its baseline at y = 0
    // and its pen start at x = 0.
    QPainterPath path(const QString &text, double pixelSize) const
    {
        const QVector<quint32> glyphs = raw.glyphIndexesForString(text);
        const QVector<QPointF> advances = raw.advancesForGlyphIndexes(
            glyphs, QRawFont::LayoutFlags(QRawFont::UseDesignMetrics | QRawFont::KernedAdvances));
        QPainterPath outline;
        double x = 0;
        for (int i = 0; i < glyphs.size(); ++i) {
            outline.addPath(raw.pathForGlyph(glyphs.at(i)).translated(x, 0));
            x += advances.at(i).x();
        }
        outline.setFillRule(Qt::WindingFill);
        const double s = pixelSize / reference;
        return QTransform::fromScale(s, s).map(outline);
    }

    double capHeight(double pixelSize) const { return raw.capHeight() * pixelSize / reference; }

private:
    static constexpr double reference = 200.0;
    QRawFont raw;
};

QImage newCanvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

void beginPainter(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setPen(Qt::NoPen);
}

void roundedPlate(QPainter &p, const QRectF &r, double radius, const QColor &fill, const QColor &ring = QColor(),
                  double ringWidth = 0)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    if (ring.isValid() && ringWidth > 0) {
        QPen pen(ring, ringWidth);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const double h = ringWidth / 2;
        p.drawRoundedRect(r.adjusted(h, h, -h, -h), radius - h, radius - h);
        p.setPen(Qt::NoPen);
    }
}

void fillText(QPainter &p, const QPainterPath &path, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Text outline laid out with its visual box starting at x and its cap
// height centred on y.
QPainterPath placedText(const TextFont &font, const QString &text, double px, double x, double centreY)
{
    QPainterPath path = font.path(text, px);
    const QRectF box = path.boundingRect();
    return path.translated(x - box.left(), centreY + font.capHeight(px) / 2);
}

// Row 0: a four-pane window, drawn here (no one's artwork but ours).
QImage drawEmblem(int w)
{
    QImage image = newCanvas(w, w);
    QPainter p(&image);
    beginPainter(p);
    p.scale(w / 512.0, w / 512.0);

    const QColor frame(0xEC, 0xE7, 0xDC), frameEdge(0xB5, 0xAC, 0x9A), sill(0xC8, 0xBE, 0xAA);
    // Sill below the frame.
    roundedPlate(p, QRectF(40, 430, 432, 46), 12, sill, frameEdge, 4);
    // Frame.
    roundedPlate(p, QRectF(64, 36, 384, 404), 28, frame, frameEdge, 6);

    const QColor panes[4] = {QColor(0x2E, 0xC4, 0xB6), QColor(0x9B, 0x5D, 0xE5), QColor(0xFF, 0xB7, 0x03),
                             QColor(0xF1, 0x5B, 0xB5)};
    const double left = 96, top = 68, paneW = 148, paneH = 160, bar = 24;
    for (int i = 0; i < 4; ++i) {
        const double x = left + (i % 2) * (paneW + bar), y = top + (i / 2) * (paneH + bar);
        const QRectF r(x, y, paneW, paneH);
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, panes[i].lighter(135));
        g.setColorAt(1, panes[i].darker(108));
        QPainterPath pane;
        pane.addRoundedRect(r, 10, 10);
        p.fillPath(pane, g);
        // A glint across the glass.
        QPainterPath glint;
        glint.moveTo(x + 18, y + paneH * 0.62);
        glint.lineTo(x + paneW * 0.62, y + 14);
        glint.lineTo(x + paneW * 0.80, y + 14);
        glint.lineTo(x + 18, y + paneH * 0.84);
        glint.closeSubpath();
        p.fillPath(glint.intersected(pane), QColor(255, 255, 255, 90));
    }
    // Handle on the central mullion.
    roundedPlate(p, QRectF(240, 238, 32, 14), 7, frameEdge);
    return image;
}

// An icon alone, on transparency; a dark one gets a light plate or a halo.
QImage drawSquare(const Row &row, const Icon &icon, int w)
{
    QImage image = newCanvas(w, w);
    QPainter p(&image);
    beginPainter(p);
    if (!tooDark(icon.colour)) {
        const double m = w * 0.06;
        drawIcon(p, icon, QRectF(m, m, w - 2 * m, w - 2 * m), icon.colour);
    } else if (row.halo) {
        const double m = w * 0.09;
        drawIcon(p, icon, QRectF(m, m, w - 2 * m, w - 2 * m), icon.colour, true);
    } else {
        roundedPlate(p, QRectF(0, 0, w, w), w * 0.2, plateColour);
        const double m = w * 0.16;
        drawIcon(p, icon, QRectF(m, m, w - 2 * m, w - 2 * m), icon.colour);
    }
    return image;
}

// A rounded tile in the brand colour with the icon in white or black.
QImage drawTile(const Icon &icon, int w, bool opaque)
{
    QImage image = newCanvas(w, w);
    QPainter p(&image);
    beginPainter(p);
    if (opaque)
        p.fillRect(image.rect(), Qt::black);
    const bool veryDark = luminance(icon.colour) < 0.03;
    roundedPlate(p, QRectF(w * 0.02, w * 0.02, w * 0.96, w * 0.96), w * 0.22, icon.colour,
                 veryDark ? QColor(0xD8, 0xD8, 0xD8) : QColor(), w * 0.025);
    const double m = w * 0.2;
    drawIcon(p, icon, QRectF(m, m, w - 2 * m, w - 2 * m), inkOn(icon.colour));
    return image;
}

// Icon with the display name beside it; a long name of several words is
// set in two lines so the picture does not get too flat.
QImage drawWordmark(const Row &row, const Icon &icon, const TextFont &font, int w)
{
    // Lay out in units of the height U = 1, then scale to the target width.
    const double pad = 0.16, iconSize = 0.68, gap = 0.18;
    auto widthOf = [&](const QString &text, double px) { return font.path(text, px * 100).boundingRect().width() / 100; };
    QStringList lines{row.name};
    double px = 0.46;
    double textW = widthOf(row.name, px);
    if ((pad * 2.2 + iconSize + gap + textW) > 4.0 && row.name.contains(QLatin1Char(' '))) {
        // Break at the space nearest the middle.
        int best = -1;
        for (int i = 0; i < row.name.size(); ++i)
            if (row.name.at(i) == QLatin1Char(' ') && (best < 0 || std::abs(i - row.name.size() / 2) < std::abs(best - row.name.size() / 2)))
                best = i;
        lines = QStringList{row.name.left(best), row.name.mid(best + 1)};
        px = 0.3;
        textW = std::max(widthOf(lines.at(0), px), widthOf(lines.at(1), px));
    }
    const double unitsW = pad + iconSize + gap + textW + pad * 1.2;
    const double scale = w / unitsW;
    // Keep the ratio at 0.25 or more, the content centred.
    const int h = std::max(int(std::lround(scale)), int(std::ceil(w * 0.25)));
    QImage image = newCanvas(w, h);
    QPainter p(&image);
    beginPainter(p);
    const bool dark = tooDark(icon.colour);
    const double cy = h / 2.0;
    if (dark)
        roundedPlate(p, QRectF(0, 0, w, h), std::min(w, h) * 0.22, plateColour);
    const double x0 = pad * scale;
    const double s = iconSize * scale;
    drawIcon(p, icon, QRectF(x0, cy - s / 2, s, s), icon.colour);
    const QColor textColour = dark ? icon.colour : (luminance(icon.colour) >= 0.3 ? icon.colour : lightText);
    const double textX = x0 + s + gap * scale;
    if (lines.size() == 1) {
        fillText(p, placedText(font, row.name, px * scale, textX, cy), textColour);
    } else {
        const double pitch = 0.38 * scale;
        for (int i = 0; i < 2; ++i) {
            QPainterPath text = font.path(lines.at(i), px * scale);
            const double baseline = cy + (i - 0.5) * pitch + font.capHeight(px * scale) / 2;
            text.translate(textX, baseline);
            fillText(p, text, textColour);
        }
    }
    return image;
}

// Icon above, display name below.
QImage drawBadge(const Row &row, const Icon &icon, const TextFont &font, int w)
{
    const double iconSize = 0.62 * w, top = 0.08 * w, gapY = 0.07 * w, bottom = 0.09 * w;
    double px = 0.17 * w;
    const double textW = font.path(row.name, px).boundingRect().width();
    if (textW > 0.86 * w)
        px *= 0.86 * w / textW;
    const double capH = font.capHeight(px);
    const int h = int(std::lround(top + iconSize + gapY + capH + bottom + 0.04 * w));
    QImage image = newCanvas(w, h);
    QPainter p(&image);
    beginPainter(p);
    const bool dark = tooDark(icon.colour);
    if (dark)
        roundedPlate(p, QRectF(0, 0, w, h), w * 0.12, plateColour);
    drawIcon(p, icon, QRectF((w - iconSize) / 2, top, iconSize, iconSize), icon.colour);
    QPainterPath text = font.path(row.name, px);
    const QRectF box = text.boundingRect();
    const double baseline = top + iconSize + gapY + capH;
    text.translate((w - box.width()) / 2 - box.left(), baseline);
    fillText(p, text, dark ? icon.colour : lightText);
    return image;
}

// A tall plate in the brand colour: icon at the top, the name's words
// stacked below.
QImage drawTall(const Row &row, const Icon &icon, const TextFont &font, int w)
{
    const int h = int(std::lround(w * row.ratio));
    QImage image = newCanvas(w, h);
    QPainter p(&image);
    beginPainter(p);
    const bool veryDark = luminance(icon.colour) < 0.03;
    roundedPlate(p, QRectF(0, 0, w, h), w * 0.16, icon.colour, veryDark ? QColor(0xD8, 0xD8, 0xD8) : QColor(),
                 w * 0.025);
    const QColor ink = inkOn(icon.colour);
    const double iconSize = 0.64 * w;
    drawIcon(p, icon, QRectF((w - iconSize) / 2, 0.16 * w, iconSize, iconSize), ink);

    const QStringList words = row.name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double px = 0.2 * w;
    for (const QString &word : words) {
        const double ww = font.path(word, px).boundingRect().width();
        if (ww > 0.8 * w)
            px *= 0.8 * w / ww;
    }
    const double lineH = font.capHeight(px) * 1.7;
    const double textTop = 0.16 * w + iconSize;
    const double free = h - textTop - 0.1 * w;
    double baseline = textTop + (free - lineH * (words.size() - 1) + font.capHeight(px)) / 2;
    for (const QString &word : words) {
        QPainterPath text = font.path(word, px);
        const QRectF box = text.boundingRect();
        text.translate((w - box.width()) / 2 - box.left(), baseline);
        fillText(p, text, ink);
        baseline += lineH;
    }
    return image;
}

QImage drawRow(const Row &row, const TextFont &font)
{
    if (row.layout == "emblem")
        return drawEmblem(row.width);
    const Icon &icon = *row.icon;
    if (row.layout == "square")
        return drawSquare(row, icon, row.width);
    if (row.layout == "tile")
        return drawTile(icon, row.width, row.format == "rgb");
    if (row.layout == "wordmark")
        return drawWordmark(row, icon, font, row.width);
    if (row.layout == "badge")
        return drawBadge(row, icon, font, row.width);
    if (row.layout == "tall")
        return drawTall(row, icon, font, row.width);
    fail("unknown layout " + row.layout + " in row " + row.key);
}

// ---------------------------------------------------------------- output

// A palette image when the picture has at most 256 distinct colours;
// otherwise null. Colours are numbered in order of first appearance.
QImage toPalette(const QImage &argb)
{
    QHash<QRgb, int> index;
    QVector<QRgb> table;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (!index.contains(line[x])) {
                if (table.size() == 256)
                    return QImage();
                index.insert(line[x], table.size());
                table.append(line[x]);
            }
        }
    }
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = uchar(index.value(line[x]));
    }
    out.setDotsPerMeterX(argb.dotsPerMeterX());
    out.setDotsPerMeterY(argb.dotsPerMeterY());
    return out;
}

QString savePicture(const QImage &drawn, const QString &format, const QString &path)
{
    QImage out;
    QString written = format;
    if (format == "rgb") {
        out = drawn.convertToFormat(QImage::Format_RGB32);
    } else if (format == "pal") {
        // Palette entries must be straight (not premultiplied) colours.
        out = toPalette(drawn.convertToFormat(QImage::Format_ARGB32));
        if (out.isNull()) {
            out = drawn.convertToFormat(QImage::Format_ARGB32);
            written = "rgba";
            std::fprintf(stderr, "logo-assets: %s has over 256 colours; written as RGBA\n", qPrintable(path));
        }
    } else {
        out = drawn.convertToFormat(QImage::Format_ARGB32);
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // strongest compression; lossless either way
    if (!writer.write(out))
        fail("cannot write " + path + ": " + writer.errorString());
    return written;
}

QByteArray catalogueSource(const QVector<Row> &rows)
{
    auto literal = [](const QString &s) {
        QByteArray out = "\"";
        for (char c : s.toUtf8()) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    };
    QByteArray out;
    out += "// Generated by tools/logo-assets from tools/logo-assets/rows.tsv; edit the rows there.\n"
           "#include \"logoentry.h\"\n"
           "\n"
           "#include <initializer_list>\n"
           "#include <utility>\n"
           "\n"
           "namespace {\n"
           "\n"
           "QVector<LogoEntry> buildCatalogue(std::initializer_list<std::pair<const char *, const char *>> rows)\n"
           "{\n"
           "    QVector<LogoEntry> table;\n"
           "    table.reserve(int(rows.size()));\n"
           "    for (const auto &row : rows)\n"
           "        table.append({QString::fromUtf8(row.first), QString::fromUtf8(row.second)});\n"
           "    return table;\n"
           "}\n"
           "\n"
           "} // namespace\n"
           "\n"
           "const QVector<LogoEntry> logoCatalogue = buildCatalogue({\n";
    for (const Row &row : rows)
        out += "    {" + literal(row.key) + ", " + literal(row.name) + "},\n";
    out += "});\n";
    return out;
}

QByteArray qrcSource(const QVector<Row> &rows)
{
    QByteArray out = "<RCC>\n    <qresource prefix=\"/\">\n        <file>qt.png</file>\n";
    for (const Row &row : rows)
        out += "        <file>image/" + row.key.toUtf8() + ".png</file>\n";
    out += "    </qresource>\n</RCC>\n";
    return out;
}

QString mdCell(QString s)
{
    return s.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

QByteArray licenceList(const QVector<Row> &rows, const Icon &qt, const QString &version)
{
    QString out;
    QTextStream s(&out);
    s << "# Logo pictures: sources and licences\n\n"
      << "Generated by `tools/logo-assets` (run `scripts/regenerate-logos`); do not edit by hand.\n\n"
      << "The pictures in `resources/image/` and `resources/qt.png` are rendered from the icons of the\n"
      << "[simple-icons](https://simpleicons.org) collection, npm package `simple-icons` version " << version
      << ",\npinned in `tools/logo-assets/package-lock.json`. Each picture combines one icon, drawn in its\n"
      << "brand colour as the package records it, with shapes and lettering of our own (plates, outlines,\n"
      << "tiles and the display name set in DejaVu Sans Bold from Debian's fonts-dejavu-core).\n\n"
      << "**Collection licence.** simple-icons is released under CC0 1.0 Universal (public domain\n"
      << "dedication): see `LICENSE.md` in the package. Where the package records a licence for an\n"
      << "individual icon, it is listed below and applies to that icon; icons whose recorded licence\n"
      << "forbids commercial use (NC) or derivatives (ND), or states custom terms, are not used.\n\n"
      << "**Trademarks.** The names and logos shown are trademarks or brands of their respective\n"
      << "owners. They are shown to identify the projects they belong to, and their use here implies no\n"
      << "endorsement. Their owners' brand guidelines apply independently of any copyright licence.\n\n"
      << "Row 0 (`windows`) is original artwork of this project: a four-pane window drawn by the tool.\n\n"
      << "| Row | Key | Display name | Icon (slug: title) | Source | Licence |\n"
      << "|---:|---|---|---|---|---|\n";
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        s << "| " << i << " | `" << row.key << "` | " << mdCell(row.name) << " | ";
        if (!row.icon) {
            s << "none | original artwork of this project | this project's licence |\n";
            continue;
        }
        const Icon &icon = *row.icon;
        QString licence = icon.licence.isEmpty() ? QStringLiteral("none recorded") : icon.licence;
        if (!icon.licenceUrl.isEmpty())
            licence += " (" + icon.licenceUrl + ")";
        s << "`" << icon.slug << "`: " << mdCell(icon.title) << " | simple-icons " << version << "; "
          << mdCell(icon.source) << " | " << mdCell(licence) << " |\n";
    }
    s << "\n`resources/qt.png` (about dialog): icon `" << qt.slug << "`: " << qt.title << ", simple-icons "
      << version << "; " << qt.source << "; licence: "
      << (qt.licence.isEmpty() ? QStringLiteral("none recorded") : qt.licence) << ".\n";
    s.flush();
    return out.toUtf8();
}

QImage contactSheet(const QVector<Row> &rows, const QVector<QImage> &pictures, const TextFont &font)
{
    const int columns = 16, cellW = 168, cellH = 150, boxW = 148, boxH = 100, header = 56;
    const int lines = (rows.size() + columns - 1) / columns;
    QImage sheet(columns * cellW, header + lines * cellH, QImage::Format_RGB32);
    sheet.fill(Qt::black);
    sheet.setDotsPerMeterX(3780);
    sheet.setDotsPerMeterY(3780);
    QPainter p(&sheet);
    beginPainter(p);
    fillText(p, placedText(font, QStringLiteral("Kelvora logo catalogue: %1 rows").arg(rows.size()), 26, 16, 28),
             lightText);
    for (int i = 0; i < rows.size(); ++i) {
        const int cx = (i % columns) * cellW, cy = header + (i / columns) * cellH;
        const QImage &pic = pictures.at(i);
        QSize fit = pic.size().scaled(boxW, boxH, Qt::KeepAspectRatio);
        const QImage scaled = pic.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QPointF(cx + (cellW - fit.width()) / 2, cy + 8 + (boxH - fit.height()) / 2), scaled);
        const QString label = QStringLiteral("%1 %2").arg(i).arg(rows.at(i).name);
        double px = 13;
        const double tw = font.path(label, px).boundingRect().width();
        if (tw > cellW - 8)
            px *= (cellW - 8) / tw;
        QPainterPath text = font.path(label, px);
        const QRectF box = text.boundingRect();
        text.translate(cx + (cellW - box.width()) / 2 - box.left(), cy + boxH + 30);
        fillText(p, text, QColor(0xC8, 0xC8, 0xC8));
    }
    return sheet;
}

// The program's icon is the row-0 emblem, drawn at each size rather than
// scaled down, so the small ones stay sharp.
QByteArray pngBytes(const QImage &drawn)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0);
    if (!writer.write(drawn.convertToFormat(QImage::Format_ARGB32)))
        fail("cannot encode an icon: " + writer.errorString());
    return bytes;
}

// A Windows .ico holding one PNG per size, which Windows reads since Vista.
QByteArray icoFile(const QVector<int> &sizes)
{
    QByteArray header, images;
    QDataStream h(&header, QIODevice::WriteOnly);
    h.setByteOrder(QDataStream::LittleEndian);
    h << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * sizes.size();
    for (int size : sizes) {
        const QByteArray png = pngBytes(drawEmblem(size));
        const quint8 side = size >= 256 ? 0 : quint8(size);  // 0 stands for 256
        h << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(png.size())
          << offset;
        offset += png.size();
        images += png;
    }
    return header + images;
}

QString argument(const QStringList &args, const QString &name)
{
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        fail("missing " + name + "; usage: logo-assets --root REPO --icons DIR --rows FILE --font FILE");
    return args.at(i + 1);
}

} // namespace

int main(int argc, char **argv)
{
    // Rendering needs a GUI application for fonts, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString root = argument(args, "--root");
    const QString iconsDir = argument(args, "--icons");
    const QString rowsFile = argument(args, "--rows");
    const QString fontFile = argument(args, "--font");

    QString version;
    const QHash<QString, Icon> icons = readIcons(iconsDir, &version);
    QHash<QString, Icon> used;
    if (!icons.contains("qt"))
        fail("the package has no qt icon");
    {
        Icon qt = icons["qt"];
        qt.pathData = iconPath(iconsDir, "qt");
        used.insert("qt", qt);
    }
    const QVector<Row> rows = readRows(rowsFile, icons, iconsDir, &used);
    const TextFont font(fontFile);

    // Start from an empty image folder so a removed row leaves nothing behind.
    QDir imageDir(root + "/resources/image");
    for (const QString &old : imageDir.entryList({"*.png"}, QDir::Files))
        imageDir.remove(old);

    QVector<QImage> pictures;
    QHash<QString, int> written;
    for (const Row &row : rows) {
        const QImage picture = drawRow(row, font);
        const QString path = root + "/resources/image/" + row.key + ".png";
        written[savePicture(picture, row.format, path)]++;
        pictures.append(QImage(path));  // the sheet shows what was written
    }

    Row qtRow;
    qtRow.key = "qt";
    qtRow.icon = &used["qt"];
    savePicture(drawSquare(qtRow, *qtRow.icon, 225), "rgba", root + "/resources/qt.png");

    writeFile(root + "/resources/kelvora.qrc", qrcSource(rows));
    writeFile(root + "/resources/LOGO-LICENSES.md", licenceList(rows, *qtRow.icon, version));
    writeFile(root + "/catalogue/logocatalogue.cpp", catalogueSource(rows));
    savePicture(contactSheet(rows, pictures, font), "rgb", root + "/docs/logo-contact-sheet.png");
    writeFile(root + "/resources/icon/kelvora.png", pngBytes(drawEmblem(256)));
    writeFile(root + "/app/kelvora.ico", icoFile({16, 24, 32, 48, 256}));

    std::printf("logo-assets: %d rows from simple-icons %s (%d RGBA, %d RGB, %d palette)\n", int(rows.size()),
                qPrintable(version), written.value("rgba"), written.value("rgb"), written.value("pal"));
    return 0;
}
