# Where the web build's tests find it: node, the page folder the browser
# test serves and the node build of the game that runs game scripts
# (scripts/web.sh builds both into build-web/).
find_program(LS_NODE node)
set(LS_WEB_BUILD_DIR ${PROJECT_SOURCE_DIR}/build-web CACHE PATH "The web build's folder (scripts/web.sh)")
set(LS_WEB_SITE ${LS_WEB_BUILD_DIR}/site CACHE PATH "The web build's page folder")
set(LS_WEB_NODE_GAME ${LS_WEB_BUILD_DIR}/node/laststreet.js CACHE FILEPATH "The game built for node")
