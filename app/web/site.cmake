# Lays out the browser version's site (cmake -P, run by the build after every link):
#
#   SITE/index.html, service-worker.js, manifest.webmanifest, icons, PrivacyPolicy/policy.html
#   SITE/build-ID/   the game (zarvello.js, zarvello.wasm) and the page's scripts
#
# ID is made from the content of every file of the build, so a build's folder never changes:
# browsers keep it for good, and a script and its .wasm always come from one build.
# The files at the top are asked for again at every load; they name the build they belong to.
#
#   -DGAME=folder of the linked zarvello.js and .wasm       -DPAGE=app/web/page
#   -DPOLICY=the privacy policy page                        -DSITE=the site folder
#   -DSCREENSHOT=the phone's screenshot for the install sheet
foreach(variable GAME PAGE POLICY SCREENSHOT SITE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "site.cmake needs -D${variable}=...")
    endif()
endforeach()

set(game_files zarvello.js zarvello.wasm)
set(page_scripts lifecycle.js phone.js)
set(top_files manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)

set(hashes "")
foreach(file ${game_files})
    file(SHA256 ${GAME}/${file} hash)
    string(APPEND hashes ${hash})
endforeach()
foreach(file ${page_scripts} ${top_files} index.html service-worker.js)
    file(SHA256 ${PAGE}/${file} hash)
    string(APPEND hashes ${hash})
endforeach()
foreach(file ${POLICY} ${SCREENSHOT})
    file(SHA256 ${file} hash)
    string(APPEND hashes ${hash})
endforeach()
string(SHA256 id "${hashes}")
string(SUBSTRING ${id} 0 16 ZARVELLO_BUILD)
set(build ${SITE}/build-${ZARVELLO_BUILD})

# Sizes the page shows its download progress against.
foreach(file ${game_files})
    file(SIZE ${GAME}/${file} size)
    string(REGEX REPLACE "^zarvello\\." "" kind ${file})
    string(TOUPPER ${kind} kind)
    set(ZARVELLO_${kind}_SIZE ${size})
endforeach()

# Earlier builds' folders go: browsers that run one keep its files themselves.
file(GLOB old_builds LIST_DIRECTORIES true ${SITE}/build-*)
list(REMOVE_ITEM old_builds ${build})
if(old_builds)
    file(REMOVE_RECURSE ${old_builds})
endif()

file(MAKE_DIRECTORY ${build} ${SITE}/PrivacyPolicy)
foreach(file ${game_files})
    file(COPY_FILE ${GAME}/${file} ${build}/${file} ONLY_IF_DIFFERENT)
endforeach()
foreach(file ${page_scripts})
    file(COPY_FILE ${PAGE}/${file} ${build}/${file} ONLY_IF_DIFFERENT)
endforeach()
foreach(file ${top_files})
    file(COPY_FILE ${PAGE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${POLICY} ${SITE}/PrivacyPolicy/policy.html ONLY_IF_DIFFERENT)
file(COPY_FILE ${SCREENSHOT} ${SITE}/screenshot-phone.png ONLY_IF_DIFFERENT)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
configure_file(${PAGE}/service-worker.js ${SITE}/service-worker.js @ONLY)
# The build's mark: rewritten even when nothing changed, so the build tool sees it done.
file(TOUCH ${SITE}/index.html)
