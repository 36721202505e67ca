#include "drop_target_win32.h"
#include "file_drop_block.h"
#include "host_win32_fixture.h"

#include <cstring>

namespace {

// A drag source's data object: a CF_HDROP file list, or nothing but text.
class FakeDropData final : public IDataObject {
public:
    explicit FakeDropData(std::vector<std::string> paths, bool offersFiles = true) : m_paths(std::move(paths)), m_files(offersFiles) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC *format, STGMEDIUM *medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        const auto block = FileDropBlock::build(m_paths);
        HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, block.size());
        std::memcpy(GlobalLock(global), block.data(), block.size());
        GlobalUnlock(global);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = global;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC *, STGMEDIUM *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC *format) override
    {
        return m_files && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC *, FORMATETC *) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC *, STGMEDIUM *, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC **) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC *, DWORD, IAdviseSink *, DWORD *) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA **) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::vector<std::string> m_paths;
    bool m_files;
};

} // namespace

class DropTargetWin32Test : public HostWin32Fixture {
protected:
    POINTL screenPoint(int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(engine->viewWindow(), &p);
        return {p.x, p.y};
    }
    std::vector<std::string> types()
    {
        std::vector<std::string> out;
        for (const auto &c : engine->appCalls) {
            EXPECT_EQ(c.method, "onDropEvent");
            out.push_back(*c.argument.member<std::string>("type"));
        }
        return out;
    }
};

TEST_F(DropTargetWin32Test, AFileDragEntersMovesAndDrops)
{
    DropTargetWin32 *target = host->DropTarget();
    ASSERT_NE(target, nullptr);
    FakeDropData data({"C:\\a.txt", "C:\\Übung.pdf"});
    DWORD effect = 0;
    EXPECT_EQ(target->DragEnter(&data, 0, screenPoint(30, 20), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(target->DragOver(0, screenPoint(31, 20), &effect), S_OK); // too close and too soon
    EXPECT_EQ(target->DragOver(0, screenPoint(60, 20), &effect), S_OK); // 8 px or more: sent at once
    EXPECT_EQ(target->Drop(&data, 0, screenPoint(60, 21), &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(types(), (std::vector<std::string>{"enter", "update", "drop"}));
    const ChannelValue &enter = engine->appCalls[0].argument;
    EXPECT_EQ(*enter.member<double>("x"), 30.0); // 96 DPI under wine: client pixels
    EXPECT_EQ(*enter.member<double>("y"), 20.0);
    EXPECT_EQ(*engine->appCalls[2].argument.member<ChannelValue::List>("paths"), (ChannelValue::List{"C:\\a.txt", "C:\\Übung.pdf"}));
}

TEST_F(DropTargetWin32Test, TextDragsAndUnusableDropsAreRefused)
{
    DropTargetWin32 *target = host->DropTarget();
    FakeDropData text({}, false);
    DWORD effect = 0;
    target->DragEnter(&text, 0, screenPoint(1, 1), &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    target->DragOver(0, screenPoint(50, 50), &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    target->Drop(&text, 0, screenPoint(50, 50), &effect);
    EXPECT_TRUE(engine->appCalls.empty());

    std::vector<std::string> many;
    for (int i = 0; i < 257; ++i)
        many.push_back("C:\\f" + std::to_string(i));
    FakeDropData tooMany(many);
    target->DragEnter(&tooMany, 0, screenPoint(1, 1), &effect);
    target->Drop(&tooMany, 0, screenPoint(1, 1), &effect);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    target->DragEnter(&tooMany, 0, screenPoint(1, 1), &effect);
    target->DragLeave();
    EXPECT_EQ(types(), (std::vector<std::string>{"enter", "leave", "enter", "leave"}));

    EXPECT_EQ(target->DragEnter(&tooMany, 0, screenPoint(1, 1), nullptr), E_INVALIDARG);
    void *out = nullptr;
    EXPECT_EQ(target->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(target->QueryInterface(IID_IDropTarget, nullptr), E_POINTER);
}
