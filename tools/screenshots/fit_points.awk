# Moves the points of a QA script written for the design's own proportions
# (640 x 1136) to the same spots of a window of W x H pixels
# (awk -v W=1080 -v H=2520 -f fit_points.awk SCRIPT). Every scene scales its
# root layer about the design centre by the screen fit (shell/screen_fit.hpp),
# so a point of the page or of a centred button moves with that scale; a
# button pinned to the window's edge stays at the same design point, which
# the script marks with a comment that starts with "edge:".
BEGIN {
  ratio = (H * 640) / (W * 1136)
  sx = ratio; sy = 1
  if (ratio > 1) { sx = 1; sy = 1 / ratio }
}
function fitX(x) { return sprintf("%.2f", 320 + (x - 320) * sx) }
function fitY(y) { return sprintf("%.2f", 568 + (y - 568) * sy) }
/#[ \t]*edge:/ { print; next }
$1 == "tap" { $2 = fitX($2); $3 = fitY($3) }
$1 == "down" || $1 == "move" || $1 == "up" { $3 = fitX($3); $4 = fitY($4) }
$1 == "drag" { $2 = fitX($2); $3 = fitY($3); $4 = fitX($4); $5 = fitY($5) }
{ print }
