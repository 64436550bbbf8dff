#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QSGTexture>
#include <memory>

#include "universal_app_tavrinor/app/common_widgets/image_source.h"
#include "universal_app_tavrinor/app/common_widgets/image_widgets.h"
#include "support/test_support.h"

namespace {

struct SourceCase {
    const char *name;
    QString source;
    ImageSourceKind kind;
    std::optional<QByteArray> data;
};

const QByteArray svgText = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";

QString providerId(const QString &source, const std::optional<QColor> &tint) {
    return ImageWidgets::providerUrl(source, tint).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
}

// What the provider gives for an id: the factory's picture (null when it
// gives none), with the size it reported.
QImage provided(ImageWidgetsProvider &provider, const QString &id, QSize *size, const QSize &requested) {
    const std::unique_ptr<QQuickTextureFactory> factory(provider.requestTexture(id, size, requested));
    return factory ? factory->image() : QImage();
}

std::vector<SourceCase> sourceCases() {
    return {
        {"SvgDataBase64", QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svgText.toBase64()),
         ImageSourceKind::svgData, svgText},
        {"SvgDataPercent",
         QStringLiteral("data:image/svg+xml;utf8,") + QString::fromLatin1(svgText.toPercentEncoding()),
         ImageSourceKind::svgData, svgText},
        // Without ";base64" the payload is percent-decoded even when it looks like base64.
        {"SvgDataPlainIsNotBase64", QStringLiteral("data:image/svg+xml,PHN2Zz4="), ImageSourceKind::svgData,
         QByteArray("PHN2Zz4=")},
        {"SvgDataTakesTextAfterLastComma", QStringLiteral("data:image/svg+xml,a,b%20c"), ImageSourceKind::svgData,
         QByteArray("b c")},
        {"BrokenSvgBase64", QStringLiteral("data:image/svg+xml;base64,@@@"), ImageSourceKind::svgData, std::nullopt},
        {"SvgBase64NotUtf8",
         QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(QByteArray("\xff\xfe").toBase64()),
         ImageSourceKind::svgData, std::nullopt},
        {"RasterData", QStringLiteral("data:image/png;base64,AAEC"), ImageSourceKind::rasterData,
         QByteArray("\x00\x01\x02", 3)},
        {"BrokenRasterData", QStringLiteral("data:image/png;base64,***"), ImageSourceKind::rasterData, std::nullopt},
        {"RasterDataWithoutComma", QStringLiteral("data:image/png;base64"), ImageSourceKind::rasterData, std::nullopt},
        {"NetworkSvgCapitals", QStringLiteral("https://x/A.SVG"), ImageSourceKind::networkSvg, std::nullopt},
        {"NetworkSvgWithQuery", QStringLiteral("http://x/flag.svg?v=2"), ImageSourceKind::networkSvg, std::nullopt},
        {"NetworkRaster", QStringLiteral("https://x/a.png"), ImageSourceKind::networkRaster, std::nullopt},
        {"NetworkSvgOnlyInQuery", QStringLiteral("https://x/a?f=b.svg"), ImageSourceKind::networkRaster, std::nullopt},
        {"FilePath", QStringLiteral("/x"), ImageSourceKind::unsupported, std::nullopt},
        {"SvgAsset", QStringLiteral("assets/icons/close.svg"), ImageSourceKind::svgAsset, std::nullopt},
        // The asset rule compares "svg" case-sensitively.
        {"AssetCapitalSvgIsRaster", QStringLiteral("a.SVG"), ImageSourceKind::rasterAsset, std::nullopt},
        {"RasterAsset", QStringLiteral("assets/images/background_desktop.png"), ImageSourceKind::rasterAsset,
         std::nullopt},
    };
}

class ImageSourceRules : public testing::TestWithParam<SourceCase> {};

TEST_P(ImageSourceRules, ClassifiesAndDecodes) {
    const SourceCase &c = GetParam();
    const ImageSource source = classifyImageSource(c.source);
    EXPECT_EQ(source.kind, c.kind);
    EXPECT_EQ(source.data, c.data);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageSourceRules, testing::ValuesIn(sourceCases()),
                         [](const testing::TestParamInfo<SourceCase> &info) { return info.param.name; });

// What the image provider draws: the error cases give a null picture (the
// item shows its error widget), the others a picture of the asked size.
TEST(ImageWidgetsDraw, DrawsAtTheAskedSizeAndTintsSourceIn) {
    const QImage icon =
        ImageWidgets::draw(QStringLiteral("assets/icons/close.svg"), QColor(0xcb, 0xcb, 0xcb), {24, 24});
    ASSERT_EQ(icon.size(), QSize(24, 24));
    // Drawn pixels take the tint, the rest stays transparent.
    EXPECT_EQ(icon.pixelColor(12, 12).rgb(), QColor(0xcb, 0xcb, 0xcb).rgb());
    EXPECT_EQ(icon.pixelColor(1, 12).alpha(), 0);

    const QImage data = ImageWidgets::draw(
        QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svgText.toBase64()), std::nullopt, {16, 0});
    EXPECT_EQ(data.size(), QSize(16, 16));

    const QImage flag = ImageWidgets::draw(QStringLiteral("assets/flags/de.svg"), std::nullopt, {16, 12});
    ASSERT_EQ(flag.size(), QSize(16, 12));
    // Black over red over gold, edge to edge.
    EXPECT_LT(flag.pixelColor(8, 1).lightness(), 40);
    EXPECT_GT(flag.pixelColor(8, 10).red(), 200);
    EXPECT_GT(flag.pixelColor(8, 10).green(), 150);

    EXPECT_TRUE(ImageWidgets::draw(QStringLiteral("/etc/passwd"), std::nullopt, {16, 16}).isNull());
    EXPECT_TRUE(ImageWidgets::draw(QStringLiteral("assets/flags/xk.svg"), std::nullopt, {16, 12}).isNull());
    EXPECT_TRUE(ImageWidgets::draw(QStringLiteral("data:image/svg+xml;base64,@@"), std::nullopt, {16, 16}).isNull());
}

// The icons the screens name are compiled in under those names (the
// misspellings included) and draw something in the tint.
TEST(ImageWidgetsDraw, EveryIconTheScreensNameIsCompiledInAndDraws) {
    const QColor tint(0xfa, 0xc6, 0x37);
    for (const char *name :
         {"filter", "arrowRigth", "arrowRigthDesktop", "group", "serverCloud", "telegram", "speedometr", "checklist",
          "close_ticket", "noticeOn", "copy_2", "plus", "pencil", "info"}) {
        const QString path = QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name));
        const QImage icon = ImageWidgets::draw(path, tint, {24, 24});
        ASSERT_EQ(icon.size(), QSize(24, 24)) << name;
        int drawn = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (icon.pixelColor(x, y).alpha() == 255) {
                    ++drawn;
                    EXPECT_EQ(icon.pixelColor(x, y).rgb(), tint.rgb()) << name;
                }
        EXPECT_GT(drawn, 10) << name;
    }
}

// The flags are compiled in from the system's flag set, one per two-letter code.
TEST(ImageWidgetsDraw, EveryCountryHasItsFlagCompiledIn) {
    const QStringList flags = QDir(ImageWidgets::assetPath(QStringLiteral("assets/flags"))).entryList(QDir::Files);
    EXPECT_GE(flags.size(), 240);
    for (const char *code : {"ru", "us", "gb", "nl", "ua", "kz", "jp", "br"})
        EXPECT_TRUE(flags.contains(QString::fromLatin1(code) + QStringLiteral(".svg"))) << code;
}

TEST(ImageWidgetsDraw, ProviderAddressCarriesAnySourceUnchanged) {
    // Percent signs, slashes, "?" and "#" of a source survive the address.
    const QString source = QStringLiteral("data:image/svg+xml,") +
                           QString::fromLatin1(QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" )"
                                                          R"(height="8"><rect width="8" height="8"/></svg>)")
                                                   .toPercentEncoding()) +
                           QStringLiteral("?#");
    const QUrl url = ImageWidgets::providerUrl(source, QColor(Qt::red));
    EXPECT_EQ(url.scheme(), QStringLiteral("image"));
    EXPECT_EQ(url.host(), QStringLiteral("tavrinor"));
    const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    ImageWidgetsProvider provider;
    QSize size;
    const QImage image = provided(provider, id, &size, {8, 8});
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(size, QSize(8, 8));
    EXPECT_EQ(image.pixelColor(4, 4).rgb(), QColor(Qt::red).rgb());
}

// An image builder or icon not laid out yet asks with a zero side: a raster
// is only checked there (one transparent pixel, or an error when it cannot
// be read); an SVG is drawn as ever; a box with area gets the whole picture.
TEST(ImageWidgetsDraw, ARasterForABoxWithoutAreaIsCheckedNotDecoded) {
    QByteArray png;
    {
        QImage red(4, 2, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
    }
    const QString rasterData = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    const QString svgData = QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svgText.toBase64());
    const QString asset = QStringLiteral("assets/images/background_desktop.png");
    struct Case {
        const char *name;
        QString source;
        QSize requested;
        QSize drawn;  // 0x0: an error (a null image)
    };
    const Case cases[] = {
        {"AssetAtNoSize", asset, {0, 0}, {1, 1}},
        {"AssetWithoutHeight", asset, {890, 0}, {1, 1}},
        {"AssetWithoutWidth", asset, {0, 625}, {1, 1}},
        {"AssetInItsBox", asset, {640, 400}, {640, 400}},
        {"DataAtNoSize", rasterData, {0, 0}, {1, 1}},
        {"DataWithoutSourceSize", rasterData, {-1, -1}, {4, 2}},
        {"UnreadableData", QStringLiteral("data:image/png;base64,AAEC"), {0, 0}, {0, 0}},
        {"MissingAsset", QStringLiteral("assets/images/none.png"), {0, 16}, {0, 0}},
        {"SvgAtNoSize", svgData, {0, 0}, {4, 4}},
    };
    ImageWidgetsProvider provider;
    for (const Case &c : cases) {
        QSize size;
        const QImage image = provided(provider, providerId(c.source, std::nullopt), &size, c.requested);
        EXPECT_EQ(image.size(), c.drawn) << c.name;
        EXPECT_EQ(size, image.size()) << c.name;
        if (c.drawn == QSize(1, 1)) {
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << c.name;
        }
    }
}

// Once the scene graph has made a texture of a provided picture, the texture
// alone holds its pixels; asked again (a second window, a caller reading the
// pixels), the factory draws the same picture anew.
TEST(ImageWidgetsDraw, AProvidedPictureLeavesItsPixelsToItsTexture) {
    ImageWidgetsProvider provider;
    QSize size;
    const std::unique_ptr<QQuickTextureFactory> factory(provider.requestTexture(
        providerId(QStringLiteral("assets/images/background_desktop.png"), std::nullopt), &size, {160, 100}));
    ASSERT_TRUE(factory);
    auto *drawn = dynamic_cast<DrawnTextureFactory *>(factory.get());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(factory->textureSize(), size);
    EXPECT_TRUE(drawn->holdsPixels());
    const QImage before = factory->image();
    ASSERT_FALSE(before.isNull());

    QQuickWindow window;
    window.resize(64, 64);
    bool drawnFrame = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { drawnFrame = true; });
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return drawnFrame; }, test::kFirstFrameTimeoutMs));

    const std::unique_ptr<QSGTexture> texture(factory->createTexture(&window));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->textureSize(), size);
    EXPECT_FALSE(drawn->holdsPixels());
    EXPECT_EQ(factory->textureSize(), size);
    EXPECT_EQ(factory->image(), before);
    const std::unique_ptr<QSGTexture> again(factory->createTexture(&window));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->textureSize(), size);

    // A picture that cannot be drawn is no factory at all (the Image reports an error).
    EXPECT_EQ(
        provider.requestTexture(providerId(QStringLiteral("assets/images/none.png"), std::nullopt), &size, {16, 16}),
        nullptr);
    EXPECT_TRUE(size.isEmpty());
}

}  // namespace
