#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "orders/photos/photoviewer.h"
#include "orders/photos/receivingphotos.h"
#include "orders/receiving/receivinglines.h"
#include "platform/camera/photostore.h"
#include "platform/camera/testcamera.h"
#include "support/tempshop.h"

namespace {

using Col = ReceivingLines::Column;

QDateTime at(int y, int mo, int d, int h, int mi, int s, int ms) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// A fresh shop, the test camera, the desk's lines and their photo commands; the
// clock stands still unless a test moves it.
class PhotoTest : public ::testing::Test {
  protected:
    // A line in `row` as the desk adds it, with the given photo id.
    void addLine(int row, const QString& id) {
        lines.setCell(row, Col::Item, QStringLiteral("衬衫"));
        lines.setCell(row, Col::ListPrice, QStringLiteral("10"));
        lines.setCell(row, Col::Photo, id);
    }
    QStringList files(const QString& id) const { return store.photos(id); }

    TempShop shop;
    TestCamera camera;
    ReceivingLines lines;
    int shutterClicks = 0;
    ReceivingPhotos photos{*shop.context, lines, camera, [this] { ++shutterClicks; }};
    PhotoStore store{shop.paths};
};

TEST(PhotoTimeText, EveryFieldButTheMillisecondsGoesWithoutLeadingZeros) {
    const struct {
        QDateTime time;
        const char* text;
    } cases[] = {
        {at(2024, 3, 5, 9, 7, 3, 45), "2435973045"},
        {at(2026, 12, 12, 9, 30, 0, 0), "2612129300000"},
        {at(2030, 10, 31, 23, 59, 59, 999), "301031235959999"},
        {at(2026, 11, 1, 10, 0, 0, 500), "261111000500"},
        {at(2026, 1, 11, 10, 0, 0, 500), "261111000500"},  // the same text
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoStore::timeText(c.time), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(PhotoTest, AStillIsAJpegInTheFolderOfItsIdNamedByTheTimeOfTheShot) {
    shop.clock.set(at(2024, 3, 5, 9, 7, 3, 45));
    photos.take(QStringLiteral("2435973000"));
    const QString file = shop.paths.photoFolder() + QStringLiteral("/2435973000/2435973045.jpg");
    ASSERT_TRUE(QFile::exists(file));
    QImage back(file);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), camera.frame().size());
    // Quality 100 keeps the two halves of the frame apart.
    EXPECT_GT(QColor(back.pixel(5, 20)).blue(), 150);
    EXPECT_GT(QColor(back.pixel(60, 20)).red(), 150);
}

TEST_F(PhotoTest, TwoRetakesOfALineMakeThreePhotosInItsFolderAndClickTheShutterTwice) {
    const QString id = PhotoStore::timeText(shop.clock.now());
    addLine(0, id);
    photos.take(id);
    photos.retake(0);
    photos.retake(0);  // the clock stands still: no photo is overwritten
    EXPECT_EQ(files(id).size(), 3);
    EXPECT_EQ(shutterClicks, 2);
    EXPECT_EQ(lines.cell(0, Col::Photo), id);
}

TEST_F(PhotoTest, ARetakeOnALineWithoutAnIdGivesItOneAtThatMoment) {
    addLine(0, QString());
    shop.clock.set(at(2026, 12, 12, 10, 5, 7, 8));
    photos.retake(0);
    EXPECT_EQ(lines.cell(0, Col::Photo), QStringLiteral("2612121057008"));
    EXPECT_EQ(files(QStringLiteral("2612121057008")).size(), 1);
}

TEST_F(PhotoTest, AFailedGrabKeepsTheIdAndWritesNothing) {
    camera.setMode(TestCamera::Mode::NoFrames);
    addLine(0, QString());
    photos.retake(0);
    EXPECT_EQ(lines.cell(0, Col::Photo), QStringLiteral("2612129300000"));
    EXPECT_FALSE(QDir(shop.paths.photoFolder() + QStringLiteral("/2612129300000")).exists());
    EXPECT_EQ(shutterClicks, 1);
    EXPECT_TRUE(PhotoViewer::firstPhoto(*shop.context, QStringLiteral("2612129300000")).isEmpty());
}

TEST_F(PhotoTest, ARetakeDoesNothingOnAnEmptyRowAndOnlySaysSoWhenPhotosAreOff) {
    photos.retake(3);
    EXPECT_EQ(camera.requests(), 0);
    EXPECT_EQ(shutterClicks, 0);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    addLine(0, QString());
    shop.settings->setText(QStringLiteral("拍照"), QStringLiteral("否"));
    ASSERT_TRUE(shop.settings->save());
    photos.retake(0);
    ASSERT_EQ(shop.prompt.texts().size(), 1);
    EXPECT_EQ(
        shop.prompt.texts().first(),
        QStringLiteral(
            "拍照功能已经关闭,如果需要拍照,请点“系统设置”→“小票打印、拍照功能及店铺名称设置”来启用拍照功能！"));
    EXPECT_TRUE(lines.cell(0, Col::Photo).isEmpty());
    EXPECT_EQ(camera.requests(), 0);

    // Any other text than "否" lets the retake take its photo.
    shop.settings->setText(QStringLiteral("拍照"), QStringLiteral("是的"));
    ASSERT_TRUE(shop.settings->save());
    photos.retake(0);
    EXPECT_EQ(camera.requests(), 1);
    EXPECT_EQ(shutterClicks, 1);
}

// A file where the photo folder should be stops the photo, with the reason, and
// nothing else; once the file is gone the photo is taken again.
TEST_F(PhotoTest, APhotoEntryThatIsAFileStopsOnlyThePhotoAndSaysWhy) {
    ASSERT_TRUE(QDir(shop.paths.photoFolder()).removeRecursively());
    {
        QFile file(shop.paths.photoFolder());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    addLine(0, QStringLiteral("2612129300000"));
    photos.retake(0);
    EXPECT_EQ(camera.requests(), 0);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("照片无法保存：“%1”不是文件夹！")
                  .arg(QDir::toNativeSeparators(shop.paths.photoFolder())));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);

    ASSERT_TRUE(QFile::remove(shop.paths.photoFolder()));
    photos.retake(0);
    EXPECT_EQ(camera.requests(), 1);
    EXPECT_EQ(shop.prompt.shown.size(), 1);
}

TEST_F(PhotoTest, ALateFrameLandsInTheFolderOfTheLineThatAskedForIt) {
    camera.setMode(TestCamera::Mode::Held);
    photos.take(QStringLiteral("A"));
    shop.clock.advanceSecs(2);
    photos.take(QStringLiteral("B"));
    EXPECT_TRUE(files(QStringLiteral("A")).isEmpty());
    camera.release();
    EXPECT_EQ(files(QStringLiteral("A")), QStringList{QStringLiteral("2612129300000.jpg")});
    EXPECT_EQ(files(QStringLiteral("B")), QStringList{QStringLiteral("2612129302000.jpg")});
}

// 1 November and 11 January read alike: whichever way the second one meets the first
// (its folder, a line on the desk, a saved item), it moves on a millisecond.
TEST_F(PhotoTest, ANewIdMovesOnWhileItsTextIsTaken) {
    const QString first = QStringLiteral("261111000500");
    shop.clock.set(at(2026, 1, 11, 10, 0, 0, 500));
    EXPECT_EQ(ReceivingPhotos::newId(*shop.context, lines), first);
    photos.take(first);  // the January line was photographed: its folder exists

    shop.clock.set(at(2026, 11, 1, 10, 0, 0, 500));
    const QString second = ReceivingPhotos::newId(*shop.context, lines);
    EXPECT_EQ(second, QStringLiteral("261111000501"));
    photos.take(second);
    EXPECT_EQ(files(first).size(), 1);
    EXPECT_EQ(files(second).size(), 1);

    // Without folders: a line on the desk or a saved item carrying the text.
    shop.clock.set(at(2027, 1, 11, 10, 0, 0, 500));
    addLine(0, QStringLiteral("271111000500"));
    EXPECT_EQ(ReceivingPhotos::newId(*shop.context, lines), QStringLiteral("271111000501"));
    shop.write(
        QStringLiteral("INSERT INTO \"收衣明细\" (\"照片\") VALUES ('281111000500'), "
                       "('281111000501')"));
    shop.clock.set(at(2028, 11, 1, 10, 0, 0, 500));
    EXPECT_EQ(ReceivingPhotos::newId(*shop.context, lines), QStringLiteral("281111000502"));
}

// The first photo by name; a selected item without one starts nothing and says
// nothing; only no item selected gets the message.
TEST_F(PhotoTest, TheViewerOpensTheFirstPhotoByNameAndAsksOnlyWhenNoItemIsSelected) {
    const QString folder = shop.paths.photoFolder() + QStringLiteral("/77");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"9.jpg", "10.jpg", "2.txt"}) {
        QFile f(folder + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(shop.paths.photoFolder() + QStringLiteral("/empty")));
    PhotoViewer::open(*shop.context, QStringLiteral(" 77 "));
    EXPECT_EQ(shop.desktop.opened, QStringList{folder + QStringLiteral("/10.jpg")});
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    for (const char* id : {"", "  ", "none", "empty", "..", "../photo/77"}) {
        PhotoViewer::open(*shop.context, QString::fromLatin1(id));
        EXPECT_TRUE(shop.prompt.shown.isEmpty()) << id;
        EXPECT_FALSE(PhotoViewer::openQuietly(*shop.context, QString::fromLatin1(id))) << id;
    }
    EXPECT_EQ(shop.desktop.opened.size(), 1);

    PhotoViewer::open(*shop.context, std::nullopt);
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{QStringLiteral("请先点选要查看照片的物品，然后点“查看照片”查看！")});
    EXPECT_EQ(shop.desktop.opened.size(), 1);
    EXPECT_TRUE(PhotoViewer::openQuietly(*shop.context, QStringLiteral("77")));
}

}  // namespace
