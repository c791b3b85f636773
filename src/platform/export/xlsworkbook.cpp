/*
 * Builds a BIFF8 workbook stream from a grid snapshot and wraps it in an OLE2 file. workbookStream
 * first turns every cell into NUMBER or LABELSST records, one byte buffer per sheet, and collects
 * the distinct texts into a shared string table as it goes. Only then does it write the globals
 * (formats, one BOUNDSHEET per sheet, the string table), because that table must already hold
 * every text. Each BOUNDSHEET is written with a placeholder offset, which is patched once the
 * length of the globals, and so the start of each sheet, is known.
 */
#include "platform/export/xlsworkbook.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/export/ole2container.h"

namespace {

// BIFF8 record types.
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D,
                  kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085,
                  kSst = 0x00FC, kContinue = 0x003C, kExtSst = 0x00FF, kDimensions = 0x0200,
                  kWindow2 = 0x023E, kLabelSst = 0x00FD, kNumber = 0x0203;
// The largest record body BIFF8 allows; the string table starts a CONTINUE record before its body
// would pass this.
constexpr int kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15;  // the first cell format after the 15 style formats

// A little-endian writer: every multi-byte value goes through u16, so the low byte is always
// written first.
class Bytes {
  public:
    QByteArray data;
    void u8(quint8 v) { data.append(static_cast<char>(v)); }
    void u16(quint16 v) {
        u8(static_cast<quint8>(v & 0xFF));
        u8(static_cast<quint8>(v >> 8));
    }
    void u32(quint32 v) {
        u16(static_cast<quint16>(v & 0xFFFF));
        u16(static_cast<quint16>(v >> 16));
    }
    // The double's IEEE bits, low 32 bits first, as NUMBER cells store them.
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(static_cast<quint32>(bits & 0xFFFFFFFFu));
        u32(static_cast<quint32>(bits >> 32));
    }
    void utf16(QStringView text) {
        for (const QChar c : text) u16(c.unicode());
    }
    // A short string: 8-bit length, then always the 16-bit form, so Chinese is kept.
    void shortString(const QString& text) {
        u8(static_cast<quint8>(text.size()));
        u8(0x01);
        utf16(text);
    }
    // The type, then the body length in 16 bits, then the body, so a body must stay under 65536
    // bytes.
    void record(quint16 type, const QByteArray& body) {
        u16(type);
        u16(static_cast<quint16>(body.size()));
        data.append(body);
    }
};

// The BOF body shared by the globals and each worksheet; only `kind` differs.
QByteArray bof(quint16 kind) {
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(kind);    // 0x0005 workbook globals, 0x0010 worksheet
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(0x00000006);
    return b.data;
}

// The globals records that go between the BOF and the BOUNDSHEET records: codepage, window, fonts,
// formats and the Normal style.
void writeFormats(Bytes& out) {
    Bytes codepage;
    codepage.u16(1200);  // UTF-16
    out.record(kCodepage, codepage.data);

    Bytes window1;
    for (quint16 v : {0, 0, 0x3000, 0x1E00, 0x0038, 0, 0, 1, 0x0258}) window1.u16(v);
    out.record(kWindow1, window1.data);

    // Five fonts: Excel never refers to font index 4, so the list repeats the first.
    for (int i = 0; i < 5; ++i) {
        Bytes font;
        font.u16(220);     // 11 pt in twentieths
        font.u16(0);       // plain
        font.u16(0x7FFF);  // automatic colour
        font.u16(400);     // normal weight
        font.u16(0);       // no super/subscript
        font.u8(0);        // no underline
        font.u8(0);        // family
        font.u8(134);      // GB2312 character set
        font.u8(0);
        font.shortString(QStringLiteral("宋体"));
        out.record(kFont, font.data);
    }

    // Every format uses font 0 and the General number format; style and cell formats differ only
    // in the type/parent word and the used-attribute flags.
    auto xf = [&out](quint16 typeAndParent, quint8 usedAttributes) {
        Bytes b;
        b.u16(0);  // font
        b.u16(0);  // number format "General"
        b.u16(typeAndParent);
        b.u8(0x20);  // bottom aligned
        b.u8(0);
        b.u8(0);
        b.u8(usedAttributes);
        b.u32(0);
        b.u32(0);
        b.u16(0x20C0);  // default pattern colours
        out.record(kXf, b.data);
    };
    // Indices 0-14 go to the style formats, so the cell format written next gets index 15, which
    // kCellXf gives every cell record.
    for (int i = 0; i < 15; ++i) xf(0xFFF5, 0xF4);  // style formats
    xf(0x0001, 0x00);                               // the one cell format

    Bytes style;
    style.u16(0x8000);  // built-in style on format 0
    style.u8(0);        // "Normal"
    style.u8(0xFF);
    out.record(kStyle, style.data);
}

// The shared string table with its CONTINUE records and its index (EXTSST).
void writeStrings(Bytes& out, const QStringList& strings, quint32 totalReferences) {
    // The stream offset of the SST record header, since globals begins the stream; the EXTSST
    // offsets are counted from here.
    const quint32 tableStart = static_cast<quint32>(out.data.size());
    // The number of strings per EXTSST bucket: at least 8, and more so that there are at most
    // about 128 buckets. For example, 1000 strings give 8, and 2000 give (2000+127)/128 = 16.
    const int bucketSize = std::max(8, static_cast<int>((strings.size() + 127) / 128));
    QList<QByteArray> bodies;
    QByteArray current;
    {
        // The SST body opens with the total references (one for each LABELSST cell), then the
        // count of distinct strings.
        Bytes head;
        head.u32(totalReferences);
        head.u32(static_cast<quint32>(strings.size()));
        current = head.data;
    }
    struct Position {
        quint32 streamOffset;
        quint16 recordOffset;
    };
    QList<Position> positions;
    // The stream offset of the record that `current` will become: the table start, plus 4 header
    // bytes and the body of each record already closed.
    auto streamOffsetOfCurrent = [&]() {
        quint32 offset = tableStart;
        for (const QByteArray& b : bodies) offset += 4 + static_cast<quint32>(b.size());
        return offset;
    };
    for (qsizetype i = 0; i < strings.size(); ++i) {
        const QString& s = strings.at(i);
        // The 3-byte string header and its first character never split.
        if (current.size() + 3 + (s.isEmpty() ? 0 : 2) > kMaxRecordData) {
            bodies << current;
            current.clear();
        }
        // For the first string of each bucket, this stores the stream offset of its header and its
        // offset inside its record, counting the 4-byte record header.
        if (i % bucketSize == 0) {
            const quint32 recordStart = streamOffsetOfCurrent();
            positions.append({recordStart + 4 + static_cast<quint32>(current.size()),
                              static_cast<quint16>(4 + current.size())});
        }
        // The character count (not bytes), then 0x01 for 16-bit characters.
        Bytes header;
        header.u16(static_cast<quint16>(s.size()));
        header.u8(0x01);
        current.append(header.data);
        qsizetype done = 0;
        while (done < s.size()) {
            // The whole characters that still fit; at 8220 bytes, room is 2.
            const qsizetype room = (kMaxRecordData - current.size()) / 2;
            const qsizetype n = std::min(room, s.size() - done);
            Bytes chars;
            chars.utf16(QStringView(s).mid(done, n));
            current.append(chars.data);
            done += n;
            if (done < s.size()) {
                bodies << current;
                // A string cut across records goes on in a CONTINUE record whose first byte
                // repeats the option flag.
                current = QByteArray(1, '\x01');  // the rest goes on as 16-bit characters
            }
        }
    }
    // The last body is always closed; the first body goes out as SST and all further ones as
    // CONTINUE.
    bodies << current;
    for (qsizetype i = 0; i < bodies.size(); ++i)
        out.record(i == 0 ? kSst : kContinue, bodies.at(i));

    // The bucket size, then for each bucket its stream offset, its offset inside its record and a
    // reserved zero.
    Bytes ext;
    ext.u16(static_cast<quint16>(bucketSize));
    for (const Position& p : positions) {
        ext.u32(p.streamOffset);
        ext.u16(p.recordOffset);
        ext.u16(0);
    }
    out.record(kExtSst, ext.data);
}

}  // namespace

// Names are cut to 31 characters, suffix included. Index 1 gives " (2)", 4 characters long, so the
// result is the first 27 characters of `first` plus the suffix.
QString XlsWorkbook::sheetNameAt(const QString& first, int index) {
    // As Excel names a sheet copied from another: "Sheet1 (2)".
    if (index == 0) return first.left(31);
    const QString suffix = QStringLiteral(" (%1)").arg(index + 1);
    return first.left(31 - suffix.size()) + suffix;
}

QByteArray XlsWorkbook::workbookStream(const GridSnapshot& grid, const QString& sheetName) {
    // The titles or the widest row decide the column count, used both for the limit check and for
    // DIMENSIONS.
    qsizetype columnCount = grid.titles.size();
    for (const QVariantList& row : grid.rows) columnCount = std::max(columnCount, row.size());
    if (columnCount > kMaxColumns)
        throw std::runtime_error(
            QStringLiteral("Excel 97-2003 的工作表最多只有 256 列，无法导出为 .xls 文件！"
                           "请选择其他的导出格式！")
                .toStdString());
    // Each sheet repeats the titles above as many rows as it holds.
    const qsizetype rowsPerSheet = kMaxRows - 1;
    // For example, 100000 rows give (100000+65534)/65535 = 2 sheets, with 65535 rows on the first
    // and 34465 on the second; an empty grid still gets one sheet with its titles.
    const qsizetype sheetCount =
        std::max<qsizetype>(1, (grid.rows.size() + rowsPerSheet - 1) / rowsPerSheet);

    QStringList strings;
    // Maps each distinct text to its position in `strings`, so a repeated text is stored once and
    // referred to by number.
    QHash<QString, quint32> index;
    quint32 references = 0;
    QList<Bytes> sheetCells(sheetCount);
    // Only a QVariant holding a double becomes a NUMBER record. Any other value goes through
    // toString, and an empty text writes no record at all, which leaves the cell blank.
    auto cell = [&](Bytes& cells, qsizetype r, qsizetype c, const QVariant& v) {
        if (v.typeId() == QMetaType::Double) {
            Bytes b;
            b.u16(static_cast<quint16>(r));
            b.u16(static_cast<quint16>(c));
            b.u16(kCellXf);
            b.f64(v.toDouble());
            cells.record(kNumber, b.data);
            return;
        }
        const QString text = v.toString();
        if (text.isEmpty()) return;
        auto it = index.constFind(text);
        if (it == index.cend()) {
            it = index.insert(text, static_cast<quint32>(strings.size()));
            strings << text;
        }
        // Counts every LABELSST cell, repeats included, for the SST header.
        ++references;
        Bytes b;
        b.u16(static_cast<quint16>(r));
        b.u16(static_cast<quint16>(c));
        b.u16(kCellXf);
        b.u32(*it);
        cells.record(kLabelSst, b.data);
    };
    // The titles are repeated as row 0 on each sheet, and that sheet's data rows are numbered from
    // 1.
    for (qsizetype sheet = 0; sheet < sheetCount; ++sheet) {
        Bytes& cells = sheetCells[sheet];
        for (qsizetype c = 0; c < grid.titles.size(); ++c) cell(cells, 0, c, grid.titles.at(c));
        const qsizetype first = sheet * rowsPerSheet;
        const qsizetype end = std::min(grid.rows.size(), first + rowsPerSheet);
        for (qsizetype r = first; r < end; ++r)
            for (qsizetype c = 0; c < grid.rows.at(r).size(); ++c)
                cell(cells, r - first + 1, c, grid.rows.at(r).at(c));
    }

    Bytes globals;
    globals.record(kBof, bof(0x0005));
    writeFormats(globals);
    QList<qsizetype> offsetsAt;
    for (qsizetype sheet = 0; sheet < sheetCount; ++sheet) {
        // The position of the BOUNDSHEET body, past its 4-byte record header, where the sheet's
        // stream offset goes.
        offsetsAt << globals.data.size() + 4;
        Bytes bound;
        bound.u32(0);  // patched below, once the sheet's position is known
        bound.u16(0);  // visible worksheet
        bound.shortString(sheetNameAt(sheetName, int(sheet)));
        globals.record(kBoundSheet, bound.data);
    }
    writeStrings(globals, strings, references);
    globals.record(kEof, {});

    QByteArray stream = globals.data;
    for (qsizetype sheet = 0; sheet < sheetCount; ++sheet) {
        // The sheets follow the globals in order, so each BOF starts where the stream ends now;
        // that offset goes into the placeholder, little-endian.
        qToLittleEndian<quint32>(static_cast<quint32>(stream.size()),
                                 stream.data() + offsetsAt.at(sheet));
        // The rows on this sheet plus the title row; with 100000 rows, the second sheet gets
        // min(34465, 65535) + 1 = 34466.
        const qsizetype rowCount =
            std::min(grid.rows.size() - sheet * rowsPerSheet, rowsPerSheet) + 1;
        Bytes out;
        out.record(kBof, bof(0x0010));
        {
            // The first row, one past the last row, the first column, one past the last column,
            // then a reserved zero.
            Bytes dims;
            dims.u32(0);
            dims.u32(static_cast<quint32>(rowCount));
            dims.u16(0);
            dims.u16(static_cast<quint16>(columnCount));
            dims.u16(0);
            out.record(kDimensions, dims.data);
        }
        {
            // The first sheet is the one selected and shown when the file opens.
            const quint16 options = sheet == 0 ? 0x06B6 : 0x00B6;
            Bytes window2;
            for (quint16 v : {options, quint16(0), quint16(0), quint16(0x40), quint16(0),
                              quint16(0), quint16(0), quint16(0), quint16(0)})
                window2.u16(v);
            out.record(kWindow2, window2.data);
        }
        // The cell records follow BOF, DIMENSIONS and WINDOW2.
        out.data.append(sheetCells.at(sheet).data);
        out.record(kEof, {});
        stream.append(out.data);
    }
    return stream;
}

// workbookStream throws before any bytes are built, so a grid that is too wide yields no file at
// all.
QByteArray XlsWorkbook::file(const GridSnapshot& grid, const QString& sheetName) {
    return Ole2Container::withStream(QStringLiteral("Workbook"), workbookStream(grid, sheetName));
}
