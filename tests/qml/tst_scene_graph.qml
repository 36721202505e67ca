import QtQuick
import QtTest

// The scene graph the views are rendered with is the one the ctest entry asked for: the
// root view's tests run under the software one and under OpenGL.
Item {
    id: top
    width: 200
    height: 100

    TestCase {
        name: "SceneGraph"
        when: windowShown

        function test_runs_under_the_requested_scene_graph() {
            const expected = TestHooks.expectedSceneGraph()
            if (expected === "")
                skip("no scene graph named")
            const api = top.GraphicsInfo.api
            compare(api === GraphicsInfo.Software ? "software" : api === GraphicsInfo.OpenGL ? "opengl" : "other:" + api,
                    expected)
        }
    }
}
