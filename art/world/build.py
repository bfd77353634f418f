"""Builds data/models/world and the city icons.

    art/build.py world                  everything
    art/build.py world shared bali      only those (blooms: what regrows in Peru; dressing: what varies on pieces)
"""

import sys

import blooms
import dressing
import railway
import street
from cities import CITIES
from kit import export_glb, render_icon
from piece import Piece, darker

HORIZON_SCALE = 0.75  # Suits the distance of the skyline in data/world/city.yaml.


def underside(centre, normal, _):
    return normal.y < -0.9 and centre.y < street.PAVEMENT + 4


def unseen_from_behind(centre, normal, area):
    """The run camera only ever looks down the track."""
    return normal.z > 0.55 or underside(centre, normal, area)


def unseen_from_the_track(centre, normal, area):
    """The track curves left, which shows the large outer walls on that side only."""
    faces_away = normal.x * centre.x > 0.8 * abs(centre.x)
    return unseen_from_behind(centre, normal, area) or (faces_away and (centre.x > 0 or area < 150))


def unseen_at_the_start(centre, normal, area):
    """The home screen looks back at the depot from just ahead of the runner, and then swings round."""
    if centre.z > 60:
        return unseen_from_the_track(centre, normal, area)
    turned_away = normal.x * centre.x > 0.8 * abs(centre.x) or (centre.z < -60 and normal.z < -0.8)
    return (turned_away and abs(centre.x) > street.EDGE) or underside(centre, normal, area)


def horizon_pieces(city):
    for layer in ("Far", "Near"):
        for index in range(3):
            p = Piece(f"Skyline{layer}{index + 1}", "skyline")
            with p.at(scale=HORIZON_SCALE):
                city.skyline(p, layer == "Far")
            yield p
    p = Piece("Landmark", "skyline")
    with p.at(scale=HORIZON_SCALE):
        city.landmark(p)
    yield p


def city_pieces(city):
    for far in (False, True):
        for p in railway.lanes(city, far):
            yield p.finish(underside, reach=0)
    for p in horizon_pieces(city):
        yield p.finish(unseen_from_behind, reach=0)
    for p in (*railway.trains(city), railway.bush(city)):
        yield p.finish(underside, railway.BED, reach=5)
    for far in (False, True):
        for p in street.streets(city, far):
            yield p.finish(unseen_from_the_track)
    for p in (*street.tunnels(city), street.portal(city), street.gate(city)):
        yield p.finish(unseen_from_behind, reach=6)
    yield street.start_area(city).finish(unseen_at_the_start)


def icon(city):
    p = Piece("Icon")
    p.lathe(0, 20, [(130, -46), (172, -18), (172, 0)], city.icon_base, 20, False,
            bands=[darker(city.masonry, 0.3), darker(city.icon_base, 0.15)])
    city.landmark(p)
    render_icon(f"ui/cities/icon_city_{city.id}_01.png", p.finish(reach=30), 384, yaw=168, pitch=14)


def export(name, pieces):
    pieces = list(pieces)
    export_glb(f"models/world/{name}.glb", {p.name: p for p in pieces})
    print(name, " ".join(f"{p.name}:{p.triangle_count()}" for p in pieces))


def main(wanted):
    if not wanted or "shared" in wanted:
        export("shared", (p.finish(underside, railway.BED, reach=4) for p in railway.shared_pieces()))
    if not wanted or "blooms" in wanted:
        export("blooms", blooms.pieces())
    if not wanted or "dressing" in wanted:
        export("dressing", dressing.pieces())
    for city in CITIES:
        if not wanted or city.id in wanted:
            export(city.id, city_pieces(city))
            icon(city)


if __name__ == "__main__":
    main(sys.argv[sys.argv.index("--") + 1:])
