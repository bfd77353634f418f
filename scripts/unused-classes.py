#!/usr/bin/env python3
"""Lists the described classes that nothing in the shipped game creates.

A class counts as created when shipped content under data/ names it (a component key, `type:`, `Class.Method`,
`$Name:Class`), when game code under src/ makes one (`make_shared`, `new`, `AddComponent` and the like), when a
described field holds it as a record that data fills in, when a subclass of it is created, or, for an event invoker,
when content names an asset of the event type that adds it. The search is by text, so a class that a data node happens
to share its name with reads as used. This is a report: it always exits 0.

    scripts/unused-classes.py            the unused classes, by folder
    scripts/unused-classes.py --why      every class, with what creates it
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DECLARED = re.compile(r"\bQUARN_(OBJECT|RECORD)\(\s*(\w+)\s*,\s*([\w:<>, ]+?)\s*\)")
TEMPLATE = re.compile(r"\btemplate\s*<[^<>]*>\s*class\s+(\w+)\s*:\s*public\s+(?:[\w:]+::)?(\w+)")
DATA_SUFFIXES = {".yaml", ".yml", ".json"}


def template_bases(files):
    """Class template -> the class it derives from, for bases such as `ColorSchemaReceiver<S>`, which are not
    described themselves."""
    bases = {}
    for file in files:
        for match in TEMPLATE.finditer(file.read_text()):
            bases[match[1]] = match[2]
    return bases


def classes():
    """Name -> (folder, base, is_abstract, template arguments of the base) of every described class in src/."""
    found = {}
    files = sorted([*(ROOT / "src").rglob("*.h"), *(ROOT / "src").rglob("*.cpp")])
    templates = template_bases(files)
    for file in files:
        text = file.read_text()
        for match in DECLARED.finditer(text):
            name, base = match[2], match[3].split("<")[0].split("::")[-1].strip()
            while base in templates:  # a class template is reached through to the described class below it
                base = templates[base]
            line_start = text.rfind("\n", 0, match.start()) + 1
            if text[line_start : match.start()].lstrip().startswith("//") or name == "Class":  # examples, macros
                continue
            body_end = text.find("\n};", match.end())
            body = text[match.end() : body_end if body_end >= 0 else len(text)]
            abstract = re.search(r"\)\s*(?:const\s*)?(?:override\s*)?=\s*0\s*;", body) is not None
            folder = file.parent.relative_to(ROOT / "src").as_posix()
            held = re.findall(r"<\s*(?:[\w:]+::)?(\w+)\s*>", match[3])
            found[name] = (folder, base, abstract, held)
    return found


def data_names():
    """Every word that shipped content uses where it names a class."""
    names = set()
    patterns = (
        re.compile(r"(?:^|[\s{,\-])([A-Z]\w*)(?:#\d+)?\s*:(?=\s|$)", re.M),  # a component key (or a node's name)
        re.compile(r"\btype:\s*[\"']?([A-Z]\w*)"),
        re.compile(r"\b([A-Z]\w*)\.[A-Z]\w*"),  # Class.Method or Class.field
        re.compile(r"\$[\w/]+:([A-Z]\w*)"),
        re.compile(r"\"(?:type|name)\"\s*:\s*\"([A-Z]\w*)\""),
    )
    for file in (ROOT / "data").rglob("*"):
        if file.suffix not in DATA_SUFFIXES or not file.is_file():
            continue
        text = file.read_text(errors="replace")
        for pattern in patterns:
            names.update(pattern.findall(text))
    return names


def code_sources():
    """The game's code with comments removed, without the files that describe classes' own macros."""
    texts = []
    for file in sorted([*(ROOT / "src").rglob("*.h"), *(ROOT / "src").rglob("*.cpp")]):
        text = file.read_text()
        text = re.sub(r"//[^\n]*", "", text)
        text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
        texts.append(text)
    return "\n".join(texts)


CREATED = (
    re.compile(
        r"\b(?:make_shared|make_unique|AddComponent|GetOrAddComponent|Create|CreateShared|Add|AddShared|Make|"
        r"MakePreset|Instantiate|Emplace|Get|GetOrCreate|FindOrCreate|Fetch|Load|Service|Deserialize)<\s*(?:[\w:]+::)?(\w+)\s*[>,]"
    ),
    re.compile(r"\bnew\s+(?:[\w:]+::)?(\w+)\s*[({;]"),
    re.compile(r"\b(\w+)::(?:Instance|Instantiate|InstantiateFromPath)\("),
    re.compile(r"(?:AddComponent|Create\w*|Instantiate)\(\s*(?:[\w:]+::)?(\w+)::StaticType\(\)"),
    # a value: a member, a local or a temporary
    re.compile(r"(?<![\w:&*<,])\s(?:[\w:]+::)?([A-Z]\w*)\s+_?[a-z]\w*\s*(?:;|=|\{)"),
    re.compile(r"(?:return|=|\()\s*(?:[\w:]+::)?([A-Z]\w*)\s*\{"),
)
HOLDERS = re.compile(
    r"\b(?:shared_ptr|vector|optional|Ref|array|InsertionOrderedMap<[^<>;]*,|map<[^<>;]*,)\s*<\s*"
    r"(?:std::shared_ptr<\s*)?(?:const\s+)?(?:[\w:]+::)?(\w+)\s*[>,]"
)


def invokers_that_triggers_add(code):
    """Invoker -> why: an event type adds its invoker to the node of each trigger that names one of its assets."""
    invoker_of = dict(re.findall(r"class\s+(\w+)\s*:\s*public\s+InvokerEventType<\s*(?:[\w:]+::)?(\w+)", code))
    types = ROOT / "data" / "config" / "event_types.yaml"
    if not invoker_of or not types.is_file():
        return {}
    type_of = dict(re.findall(r"^\s+(\w+):\s*\{type:\s*(\w+)", types.read_text(), re.M))
    named = set()
    for file in (ROOT / "data").rglob("*.yaml"):
        if file != types:
            named.update(re.findall(r"\bconfig/event_types#(\w+)", file.read_text(errors="replace")))
    return {invoker_of[type_of[asset]]: f"added by {type_of[asset]} for triggers on config/event_types#{asset}"
            for asset in sorted(named) if type_of.get(asset) in invoker_of}


def code_uses(code):
    """The class names that code creates, and those that fields hold."""
    created = set()
    for pattern in CREATED:
        created.update(pattern.findall(code))
    return created, set(HOLDERS.findall(code))


def main():
    why = "--why" in sys.argv[1:]
    known = classes()
    named = data_names()
    code = code_sources()

    created, held = code_uses(code)
    # A factory that walks the registry makes every described subclass of the class that it names.
    families = set(re.findall(r"GetSubTypes\(\s*(?:[\w:]+::)?(\w+)::StaticType\(\)", code))
    for match in re.finditer(r"GetSubTypes\(\s*StaticType\(\)", code):
        owner = re.findall(r"\b(\w+)::\w+\([^;{]*\)\s*(?:const\s*)?\{", code[: match.start()])
        families.update(owner[-1:])

    def ancestors(name):
        while name in known:
            name = known[name][1]
            yield name

    def is_component(name):
        while name in known and name != "Component":
            name = known[name][1]
        return name == "Component"

    added = invokers_that_triggers_add(code)
    reason = {}
    for name in known:
        if name in added:
            reason[name] = added[name]
        elif name in named:
            reason[name] = "named in data"
        elif name in created:
            reason[name] = "made in code"
        elif known[name][1] in families or (known[name][1] in known and any(
                f in families for f in ancestors(name))):
            reason[name] = "made by a factory over its base's subclasses"
        elif name in held and not is_component(name):
            reason[name] = "held by a field that data fills in"
        else:
            reason[name] = None

    # A base is reached through any subclass that is reached, and a class template's argument through its instance.
    changed = True
    while changed:
        changed = False
        for name, (_, base, _, arguments) in known.items():
            if not reason[name]:
                continue
            if base in known and not reason[base]:
                reason[base] = f"base of {name}"
                changed = True
            for argument in arguments:
                if argument in known and not reason[argument] and not is_component(argument):
                    reason[argument] = f"held by {name}"
                    changed = True

    if why:
        for name in sorted(known, key=lambda n: (known[n][0], n)):
            print(f"{known[name][0]}: {name}: {reason[name] or 'UNUSED'}")
        return 0

    unused = defaultdict(list)
    for name, (folder, _, abstract, _) in known.items():
        if not reason[name]:
            unused[folder].append(name + (" (abstract)" if abstract else ""))
    total = sum(len(v) for v in unused.values())
    print(f"Described classes that nothing in the shipped game creates: {total} of {len(known)}")
    for folder in sorted(unused):
        print(f"- {folder}: {', '.join(sorted(unused[folder]))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
