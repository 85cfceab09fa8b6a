#!/bin/bash
# How the frame's facts travel, counted in the program's sources (tests and tools aside):
# - the files that write the field of view;
# - the drawing files (sky/, solarsystem/, engine3d/) that read the shared FieldOfView member rather
#   than the frame record handed to them;
# - the calls of the coordinate functions that choose their sky frame with a boolean argument, in the
#   drawing files and in the rest of the program (the record's and the sky line batch's named-frame
#   calls, behind which those functions stay, are counted apart);
# - the drawing methods of the render layer and of the view's frame, and those among them that do not
#   take the frame record.
# With a second branch name, the files a change on that branch touched against the first (for the
# count of files a new grid line takes): tools/frame_counts.sh main scratch-branch.
# Run from the project folder (it counts the tree it is run in): tools/frame_counts.sh
set -euo pipefail
cd "$(git rev-parse --show-toplevel 2>/dev/null || pwd)"

PROGRAM="app astro catalogues engine3d ephemeris info network screens sky solarsystem telescope view"
DRAWING="sky solarsystem engine3d"

echo "Files that write the field of view:"
grep -rlE '(\bFieldOfView|\bframeState\.fieldOfView)\s*([-+*/]?=[^=]|\+\+|--)' --include=*.cpp $PROGRAM | sed 's/^/  /' || true
echo "  count: $(grep -rlE '(\bFieldOfView|\bframeState\.fieldOfView)\s*([-+*/]?=[^=]|\+\+|--)' --include=*.cpp $PROGRAM | wc -l)"

echo "Drawing files (of $(ls sky/*.cpp solarsystem/*.cpp engine3d/*.cpp | wc -l)) reading the shared FieldOfView member:"
shared=$(grep -lwE 'FieldOfView' sky/*.cpp solarsystem/*.cpp engine3d/*.cpp || true)
echo "  count: $(echo -n "$shared" | grep -c . || true) ${shared//$'\n'/ }"
echo "  reading the record's field (frame.fieldOfView / frameState.fieldOfView): $(grep -lE '\b(frame|frameState)\.fieldOfView' sky/*.cpp solarsystem/*.cpp engine3d/*.cpp | wc -l)"

FLAGGED='CorrectionPrecession|EcranVersCiel|EcranVersCielDouble|PositionVersCiel|PlaceParProjection|SpheriqueVersVecteur|SpheriqueVersVecteurF|StarPosition3D|SkyUnitToScene|ObjectToWindow|CalculMatriceCiel|SkyLineSegment|SkyLineEmit|AddSkyLine'
# The sky line batch's named-frame calls (SkyLineIn, SkyLineWindow, SkyLineScene) and its flush hand
# their segments to the flagged funnel (SkyLineEmit): the lines of their bodies and of it, as file:line.
NAMED_LINES='sky/render3D_referencelines.cpp'
namedBodies() {
    awk -v f="$NAMED_LINES" '/^void render3D::SkyLine(In|Window|Scene|Flush|Emit)\(/ {p = 1}
        p {print f ":" NR ":"} p && /^}/ {p = 0}' "$NAMED_LINES"
}
calls() {
    # Calls, not declarations in headers nor definitions (Class::Name) nor comment lines.
    grep -rnE "\b($FLAGGED)\s*\(" --include=*.cpp "$@" | grep -vE "::($FLAGGED)\s*\(" |
        grep -vE '^[^:]+:[0-9]+:\s*//' | grep -vFf <(namedBodies) || true
}
echo "Calls of coordinate functions choosing their frame with a boolean flag:"
echo "  drawing files: $(calls $DRAWING | grep -v '^engine3d/FrameState.cpp' | grep -c . || true)"
echo "  the view's frame passes (view/Orvalon3View_frame.cpp): $(calls view/Orvalon3View_frame.cpp | grep -c . || true)"
echo "  elsewhere in the program: $(calls app astro catalogues ephemeris info network screens telescope view | grep -v '^view/Orvalon3View_frame.cpp' | grep -c . || true)"
echo "  behind the record's named-frame calls (engine3d/FrameState.cpp): $(calls engine3d/FrameState.cpp | grep -c . || true)"
echo "  behind the sky line batch's named-frame calls ($NAMED_LINES): $(grep -HnE "\b($FLAGGED)\s*\(" "$NAMED_LINES" | grep -Ff <(namedBodies) | grep -c . || true)"
if [ "${VERBOSE:-0}" = 1 ]; then
    calls $DRAWING view/Orvalon3View_frame.cpp | grep -v '^engine3d/FrameState.cpp' | sed 's/^/    /'
fi

echo "Drawing methods (Draw*) of the render layer and of the view's frame:"
decls=$(grep -hE '^\s+void Draw\w+\(' engine3d/render3D.h view/Orvalon3View.h | grep -v 'DrawText\|DrawBillboardQuads' || true)
echo "  declared: $(echo "$decls" | grep -c .) taking the frame record: $(echo "$decls" | grep -c 'const FrameState &frame' || true)"
echo "$decls" | grep -v 'const FrameState &frame' | sed 's/^\s*/  without it: /' || true

if [ $# -ge 2 ]; then
    echo "Files touched on $2 against $1:"
    git diff --stat "$1...$2" | sed 's/^/  /'
fi
