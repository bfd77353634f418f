"""Builds the cast. Arguments pick steps: art/build.py cast boards icons"""

import string
import sys

import boards
import characters
import clips
import items
import props
import pursuers
import rig
from kit import DATA, Node, bake_occlusion, export_glb, join, render_icon
from mathutils import Vector
from motion import sample

POWER_UP_SIZE, TOKEN_SIZE = 7.0, 5.5


def shaded(mesh, material="lit"):
    low, high = mesh.bounds()
    return bake_occlusion(mesh.lit_as(material), max(high - low) * 0.14, 0.45 if material == "pickup" else 0.65)


def sampled(clip_set, solve, size=1.0):
    return {name: sample(clip, solve, size) for name, clip in clip_set.items()}


def outfit_nodes(name):
    return [Node(part, mesh) for part, mesh in characters.meshes(characters.OUTFITS[name]()).items()]


def build_rig():
    footwear = [
        Node("Sneakers", bake_occlusion(props.sneakers().lit_as("character"), 1, 0.5)),
        Node("Jumpers",
             props.jumpers().lit_as("character"))
    ]
    controls = [Node("BlendShapeControl"), Node("EyeControlSwitch")]
    export_glb("models/characters/rig.glb", [rig.rig_root(), *outfit_nodes("kestin_default"), *footwear, *controls],
               rig.SKELETON.names, sampled(clips.CLIPS, rig.solve))


def build_outfits():
    for name in characters.OUTFITS:
        export_glb(f"models/characters/{name}.glb", [rig.SKELETON.nodes()["Root"], *outfit_nodes(name)],
                   rig.SKELETON.names)


def build_pursuers():
    size = pursuers.GUARD_SIZE
    export_glb("models/pursuers/guard.glb",
               [rig.SKELETON.nodes(size)["Root"], Node("Guard", pursuers.guard())], rig.SKELETON.names,
               sampled(pursuers.GUARD_CLIPS, rig.solve, size))
    export_glb("models/pursuers/dog.glb",
               [pursuers.DOG.nodes()["Root"], Node("Dog", pursuers.dog())], pursuers.DOG.names,
               sampled(pursuers.DOG_CLIPS, pursuers.solve_dog))


def build_boards():
    for board, variations in boards.BOARDS.items():
        for variation, builder in variations.items():
            points = [Node("Trail", position=(0, -0.3, -4.2)), Node("Underside", position=(0, -0.9, 0))]
            export_glb(f"models/boards/{board}_{variation}.glb", [Node("Board", shaded(builder()), children=points)])
    export_glb("models/boards/bits.glb", [Node(name, shaded(builder())) for name, builder in boards.bits().items()])


def build_props():
    x, y, z = props.JETPACK_NOZZLE
    for name, mesh, points in (("jetpack", props.jetpack(), {"NozzleL": (-x, y, z), "NozzleR": (x, y, z)}),
                               ("pogo", props.pogo(), {"Tip": (0, 0, clips.POGO_PEG[2] + 0.4)}),
                               ("magnet", props.held_magnet(), {"Poles":
                                                                (0, 1.0, 1.9)}), ("parcel", props.parcel(), {}),
                                 ("wand", props.wand().rotate(x=props.WAND_TILT), {"Tip": props.wand_tip()}),
                                 ("rabbit", props.rabbit(), {})):
        children = [Node(point, position=position) for point, position in points.items()]
        export_glb(f"models/props/{name}.glb", [Node(name, shaded(mesh), children=children)])


def display_board():
    return boards.courier().rotate(x=-62).rotate(z=-35)


def pickups():
    """{name: (mesh, size)}"""
    large = {
        **items.power_ups(), "hoverboard": display_board(), "key": items.key(),
        **{name: join(items.chest(name))
           for name in items.CHESTS}
    }
    small = {
        "hunt_token": items.hunt_token(), "event_coin": event_coin(),
        **{"token_" + name: mesh
           for name, mesh in items.token_items().items()}
    }
    return {
        **{name: (mesh, POWER_UP_SIZE)
           for name, mesh in large.items()}, **{name: (mesh, TOKEN_SIZE)
                                                for name, mesh in small.items()}
    }


def event_coin():
    return items.fine_coin("violet", "plum", "pink")


def build_pickups():
    export_glb("models/pickups/coin.glb", items.coin().lit_as("pickup"))
    for name, (mesh, size) in pickups().items():
        export_glb(f"models/pickups/{name}.glb", shaded(items.fitted(mesh, size), "pickup"))
    export_glb("models/pickups/letters.glb",
               {character: items.letter(character).lit_as("pickup")
                for character in string.ascii_lowercase})


def menu_items():
    """Everything that menus show both as a model and as an icon, by name."""
    currencies = {
        "coins": items.fine_coin(), "keys": items.key(), "hoverboards": display_board(), "headstarts": items.rocket(),
        "scoreboosters": items.score_booster(), "eventcoins": event_coin(), "tickets": items.ticket(),
        **items.token_items()
    }
    packs = {
        f"pack_{kind}_{i + 1}": mesh
        for kind, meshes in (("coins", items.coin_packs()), ("keys", items.key_packs()))
        for i, mesh in enumerate(meshes)
    }
    return {
        **{"currency_" + name: mesh
           for name, mesh in currencies.items()}, **packs, **items.multipliers(),
        **{"trophy_" + name: mesh
           for name, mesh in items.trophies().items()}
    }


def build_items():
    for name, mesh in menu_items().items():
        export_glb(f"models/items/{name}.glb", shaded(items.fitted(mesh, 6)))
    for name, (_, _, size) in items.CHESTS.items():
        base, lid = items.chest(name)
        hinge = Vector(items.LID_HINGE) * size
        chest = Node("Box", shaded(base), children=[Node("Lid", shaded(lid.move(*-hinge)), hinge)])
        export_glb(f"models/items/{name}.glb", [chest], clips=items.chest_clips())


def build_loops():
    """glTF has no loop flag, so a file beside each model names the clips that loop."""
    clip_sets = {
        "characters/rig": clips.CLIPS, "pursuers/guard": pursuers.GUARD_CLIPS, "pursuers/dog": pursuers.DOG_CLIPS
    }
    loops = {model: [name for name, clip in clip_set.items() if clip.loop] for model, clip_set in clip_sets.items()}
    loops.update({f"items/{name}": ["idle"] for name in items.CHESTS})
    for model, names in loops.items():
        lines = ["# Written by art/cast/build.py.", "clips:", *(f"  {name}: {{loop: true}}" for name in names)]
        (DATA / f"models/{model}_clips.yaml").write_text("\n".join(lines) + "\n")


def build_portraits():
    frame = rig.solve(clips.CLIPS["menu_idle"], 0)
    for name, builder in characters.OUTFITS.items():
        posed = frame.deform(join(characters.meshes(builder()).values()))
        render_icon(f"ui/items/{name}_preview_small.png", posed, 256, yaw=-16, pitch=4,
                    focus=[p for p in posed.points if p.y > 7.2 and p.z > -2])
        render_icon(f"ui/items/{name}_preview.png", posed, 512, yaw=-20, pitch=5)


def build_icons():
    for board, variations in boards.BOARDS.items():
        for variation, builder in variations.items():
            tilted = boards.ICONS.get((board, variation), builder)().rotate(z=-28).rotate(x=-52).rotate(z=-42)
            render_icon(f"ui/items/board_{board}_{variation}.png", tilted, 320, yaw=180, pitch=0)
    pair = items.fine_coin().move(-1.1, 0.8, 1) + items.fine_coin().move(0.8, -0.1, 0) + items.starred(
        "x2", "red", "white").scale(0.55).move(2, -1.7, -1)
    icons = {
        **menu_items(), **{"powerup_" + name: mesh
                           for name, mesh in items.power_ups().items()}, "powerup_hoverboard": display_board(),
        **{name: join(items.chest(name))
           for name in items.CHESTS}, "hunt_token_default_preview": items.hunt_token(), "icon_upgrade_double_coins":
        pair
    }
    for name, mesh in icons.items():
        render_icon(f"ui/items/{name}.png", mesh, 384 if name.startswith("pack") or name.endswith("_box") else 256,
                    yaw=162, pitch=14)


STEPS = {
    "rig": build_rig, "outfits": build_outfits, "pursuers": build_pursuers, "boards": build_boards, "props":
    build_props, "pickups": build_pickups, "items": build_items, "loops": build_loops, "portraits": build_portraits,
    "icons": build_icons
}

if __name__ == "__main__":
    for step in sys.argv[sys.argv.index("--") + 1:] or STEPS:
        STEPS[step]()
        print("cast:", step)
