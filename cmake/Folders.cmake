# The game's folders, lowest first. A folder names the folders beneath it that it uses (and,
# after LINKS, outside libraries); it may include those folders, theirs in turn, and nothing
# else. Each library sees the source tree through an include tree of its own
# (build/include/<library>/), which links in only the folders it may reach, so an include of a
# higher or unused folder does not compile; the layering test (Layering.Includes) checks every
# #include of the tree against the same lists.
#
# Adding a folder is one line here (and one parking_tests line in tests/CMakeLists.txt for its
# tests). Declare only folders that exist: a missing folder or an unknown name is an error.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

parking_folder(engine   src/platform/engine
               LINKS glm::glm nlohmann_json::nlohmann_json SQLite::SQLite3 Threads::Threads ${BULLET_LIBRARIES})
target_include_directories(engine SYSTEM PUBLIC ${BULLET_INCLUDE_DIRS})
parking_folder(kit      src/platform/kit   engine)
parking_folder(rig      src/platform/rig   engine)
parking_folder(adsdk    src/platform/adsdk engine)
parking_folder(bodies   src/bodies         engine LINKS tinyobjloader::tinyobjloader)
# Every data file read once into typed parts, with the checks that span files.
parking_folder(content  src/content        engine kit bodies)
parking_folder(state    src/state          engine)
# The level generator's candidates, rounds and pack file (the proof is handed in).
parking_folder(packs    src/packs          engine state content)
parking_folder(flow     src/flow           engine state)
parking_folder(controls src/controls       engine state kit rig)
parking_folder(level    src/level          engine state flow kit)
parking_folder(garage   src/garage         engine state flow kit rig content packs)
parking_folder(ads      src/ads            engine state flow level adsdk)
parking_folder(planner     src/planner        engine kit LINKS ompl::ompl)
# The scenes: the pieces every scene shares (the UI builders, the route's names, the car
# templates), the garage, the city's world (with the props both modes knock over), the career's
# levels, free drive, the play scene "City" that holds the two modes, and on top the scenes'
# registry with the loading scene.
parking_folder(play        src/scenes/play    engine state flow kit level controls garage ads bodies content)
parking_folder(garagescene src/scenes/garage  engine state flow kit rig controls garage ads play)
parking_folder(city        src/scenes/city    engine level play content)
parking_folder(career      src/scenes/career  engine kit level play city content)
parking_folder(freedrive   src/scenes/freedrive engine kit level controls play city content)
parking_folder(modes       src/scenes/modes   engine state flow kit rig level controls garage ads play city career freedrive planner packs)
parking_folder(scenes      src/scenes/game    engine flow kit controls garage play garagescene city career freedrive modes)
parking_folder(view     src/view           engine rig adsdk
               LINKS SDL2::SDL2 SDL2_ttf::SDL2_ttf OpenGL::GL Fontconfig::Fontconfig X11::X11)
# Pieces for tests and benchmarks only (the test harness, a virtual display); the game does not
# link them.
parking_folder(testing  src/testing        engine)
