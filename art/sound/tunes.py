"""The cities' tunes, in the notation that sequencer.py describes."""

from sequencer import Backing, Drums, Melody, Section, Tune

TOM_FILL = {"kick": "X... x... X... ....", "snare": ".... X..o xx.. ..xX", "hat": "x.x. x.x. .... ....",
            "high_tom": ".... .... ..xx ....", "low_tom": ".... .... .... xx.."}

# Swung funk: horns over slap bass and clavinet.
NEW_YORK = Tune(112, 0.16, "AABCB", {
    "A": Section("Em7 Em7 A7 A7 Em7 Em7 Cmaj7 B7", """
        E5:2 r:1 G5:1 r:2 E5:2 D5:1 E5:2 r:1 B4:2 D5:2 | E5:3 G5:3 A5:2 G5:1 E5:3 r:4 |
        r:2 A5:2 G5:1 E5:2 C#5:3 E5:2 G5:2 F#5:2 | E5:3 C#5:3 A4:4 r:2 B4:2 D5:2 |
        E5:2 r:1 G5:1 r:2 E5:2 D5:1 E5:2 r:1 B4:2 D5:2 | E5:3 G5:3 B5:2 A5:1 G5:3 r:2 E5:2 |
        G5:3 E5:3 C5:2 E5:2 G5:2 A5:2 G5:2 | F#5:3 D#5:3 B4:4 r:6"""),
    "B": Section("Cmaj7 D Bm7 Em7 Am7 D G B7", """
        G5:6 E5:2 G5:2 A5:2 B5:4 | A5:3 F#5:3 D5:6 r:2 E5:2 | F#5:6 D5:2 F#5:2 G5:2 A5:4 | G5:3 F#5:3 E5:6 r:4 |
        r:2 E5:2 A5:2 G5:2 A5:3 C6:3 B5:2 | A5:3 F#5:3 A5:6 r:2 F#5:2 | G5:2 B5:2 r:1 G5:3 D5:2 E5:2 G5:4 |
        F#5:2 r:1 F#5:1 r:2 A5:2 B5:4 r:4"""),
    "C": Section("Am7 Am7 Em7 Em7 Am7 Am7 Cmaj7 B7", """
        r:4 A4:1 C5:1 D5:1 E5:3 G5:2 E5:4 | D5:1 E5:1 D5:1 C5:3 A4:4 r:6 | r:4 G4:1 A4:1 B4:1 D5:3 E5:2 B4:4 |
        A4:1 B4:1 A4:1 G4:3 E4:4 r:6 | r:4 A4:1 C5:1 D5:1 E5:3 G5:2 A5:4 | G5:3 E5:3 D5:2 E5:4 r:4 |
        C5:2 E5:2 G5:2 E5:1 G5:3 E5:2 C5:4 | B4:2 D#5:2 F#5:2 A5:4 r:6"""),
}, [
    Melody(65, 0, "xx.x.", pan=0.1, octave=-1),
    Melody(61, -1, ".xx.x", pan=-0.1),
    Melody(56, -5, "..x.x", pan=0.25),
    Melody(11, -5, "x..x.", pan=-0.3),
    Backing(36, -1, "xxxxx", reverb=0, pattern="1-.1 ..8. .1.5 7.8. 1-.1 ..8. 1.5. 3.5.", lowest="E1"),
    Backing(7, -8, "xxx.x", pan=-0.55, pattern="..xo .x.o ..x. ox.o"),
    Backing(4, -7, ".xxxx", pan=0.5, pattern="x--- --x- ---- ...."),
    Drums(0, 0, "aabcb", reverb=15, fill=TOM_FILL, grooves={
        "a": {"kick": "X..x ..x. ..X. .... X..x ..x. ..X. .x..", "snare": ".... X..o .o.. X..o", "hat": "x.xo x.x. x.xo x.x."},
        "b": {"kick": "X..x ..x. x.X. ....", "snare": ".... X..o .o.. X...", "clap": ".... x...", "hat": "xoxo xoxo xoxo xo..",
              "open_hat": ".... .... .... ..x.", "tambourine": "..o."},
        "c": {"kick": "X... ...x ..X. ....", "rim": ".... X...", "ride": "x.oo"}}),
])

# Four-to-the-floor electro: saw lead, off-beat bass, running arpeggio.
BERLIN = Tune(128, 0, "AABCB", {
    "A": Section("Am Am F G Am Am Dm Em", """
        A4:2 r:1 E5:2 r:1 A4:2 D5:2 r:1 C5:2 r:1 B4:2 | A4:2 r:1 E5:2 r:1 G5:2 E5:4 r:4 |
        A4:2 r:1 F5:2 r:1 A4:2 E5:2 r:1 C5:2 r:1 A4:2 | B4:3 D5:3 G5:2 D5:4 r:2 B4:2 |
        A4:2 r:1 E5:2 r:1 A4:2 D5:2 r:1 C5:2 r:1 B4:2 | A4:2 r:1 E5:2 r:1 G5:2 A5:4 r:2 G5:2 |
        F5:3 D5:3 A4:2 D5:2 E5:2 F5:4 | E5:3 B4:3 G4:2 B4:4 r:4"""),
    "B": Section("F C G Am F C Dm E", """
        A5:3 A5:3 G5:2 F5:2 C5:2 F5:2 A5:2 | G5:6 E5:4 r:2 C5:2 E5:2 | G5:3 G5:3 A5:2 B5:2 G5:2 D5:2 G5:2 | E5:10 r:2 E5:2 G5:2 |
        A5:3 A5:3 G5:2 F5:2 A5:2 C6:4 | C6:3 G5:3 E5:4 r:2 G5:2 E5:2 | F5:3 A5:3 F5:2 D5:4 E5:2 F5:2 | E5:3 G#5:3 B5:6 r:4"""),
    "C": Section("Dm Am F C Dm Am F E", """
        F5:6 E5:2 D5:8 | E5:6 C5:2 A4:8 | C5:6 F5:2 A5:8 | G5:12 r:4 |
        F5:6 G5:2 A5:8 | E5:6 A5:2 C6:8 | A5:4 F5:4 C5:4 A4:4 | B4:4 E5:4 G#5:4 B5:4"""),
}, [
    Melody(80, -1, "xx..."),
    Melody(81, 0, "..x.x", reverb=70),
    Melody(81, -6, ".xx.x", pan=-0.3, octave=-1),
    Melody(5, -1, "...x.", reverb=100),
    Backing(38, -1, "xxxxx", reverb=0, pattern="..1- .11- ..1- .181", lowest="E1"),
    Backing(84, -10, ".xxxx", pan=0.55, pattern="1585 9585 1585 9858", lowest="E3"),
    Backing(50, -9, "x.xxx", pan=-0.45, reverb=90, pattern="x--- ---- ---- ----"),
    Drums(24, -2, "aabcb", reverb=10, fill={"kick": "X... X... X... X.X.", "clap": "o.o. o.x. xxxx XXXX"}, grooves={
        "a": {"kick": "X...", "clap": ".... x...", "hat": "o.x. o.xo"},
        "b": {"kick": "X...", "clap": ".... X...", "hat": "xo.o", "open_hat": "..x.", "shaker": "oxox"},
        "c": {"kick": "x... ....", "hat": "..x.", "rim": "...x ..x. .... x..."}}),
    Drums(25, -4, "aaa.a", reverb=0, grooves={"a": {"kick": "X..."}}),
])

# Island pop on a five-note scale: mallets and bamboo flute over hand drums.
BALI = Tune(122, 0.05, "AABCB", {
    "A": Section("C C F C C Em F G", """
        G5:2 E5:1 F5:1 G5:2 C6:2 B5:2 G5:2 E5:2 F5:2 | G5:3 E5:3 C5:2 E5:4 r:4 |
        F5:2 C5:1 E5:1 F5:2 C6:2 F5:2 G5:2 F5:2 E5:2 | E5:3 G5:3 E5:2 C5:4 r:2 E5:1 F5:1 |
        G5:2 E5:1 F5:1 G5:2 C6:2 B5:2 G5:2 B5:2 C6:2 | B5:3 G5:3 E5:2 G5:4 r:4 |
        F5:2 G5:1 F5:1 C5:2 F5:2 C6:3 F5:3 E5:2 | G5:3 B4:3 G5:6 r:4"""),
    "B": Section("F G Em Am F G C C", """
        C6:6 B5:1 C6:1 F5:4 G5:2 C6:2 | B5:6 G5:6 r:2 F5:2 | G5:3 B5:3 E6:4 B5:2 G5:2 B5:2 | C6:6 E5:6 r:4 |
        F5:3 G5:3 C6:4 E6:2 C6:4 | B5:3 C6:3 B5:2 G5:4 F5:4 | E5:3 F5:3 G5:2 C6:2 G5:2 F5:2 E5:2 | C5:10 r:6"""),
    "C": Section("Am Em F C Am Em F G", """
        E5:2 C5:2 E5:1 C5:1 B4:2 C5:4 r:4 | G5:2 E5:2 G5:1 E5:1 B4:2 E5:4 r:4 | F5:2 C5:2 F5:1 G5:1 F5:2 C6:4 F5:4 | G5:3 F5:3 E5:6 r:4 |
        E5:2 C5:2 E5:1 C5:1 B4:2 C5:2 E5:2 C6:4 | B5:2 G5:2 B5:1 G5:1 E5:2 G5:4 r:4 |
        F5:2 C5:2 F5:2 G5:2 C6:2 F5:2 G5:2 C6:2 | B5:2 G5:2 B5:2 G5:2 B5:4 r:4"""),
}, [
    Melody(12, 0, "xx.x.", pan=-0.1),
    Melody(11, -4, ".xxxx", pan=0.3, reverb=70),
    Melody(73, 0, "..x.x", reverb=80),
    Backing(33, -1, "xxxxx", reverb=0, pattern="1--1 ..5- 1--8 ..5.", lowest="E1"),
    Backing(108, -8, "xxxxx", pan=0.6, pattern="1.58 .58. 1.58 .5.8"),
    Backing(13, -13, ".xx.x", pan=-0.6, pattern=".8.. 5..5 .8.. 5.1.", lowest="G4"),
    Backing(89, -11, "..xxx", reverb=90, pattern="x--- ---- ---- ----"),
    Backing(14, -13, "xxxxx", reverb=100, pattern="1--- ---- ---- ----" + "." * 48, lowest="C3"),
    Drums(0, -2, "aabcb", reverb=15, fill=TOM_FILL, grooves={
        "a": {"kick": "X... x...", "rim": "...x ..x.", "shaker": "xoxo"},
        "b": {"kick": "X...", "snare": "...x ..x.", "clap": ".... x...", "shaker": "xoXo"},
        "c": {"kick": "X... .... ..x. ....", "block": "x..o ..x. ..o. x...", "shaker": "o.x."}}),
    Drums(0, -7, "aaaaa", pan=-0.3, grooves={
        "a": {"conga": "..x. ...x ..x. .x..", "low_conga": "x... ..x. .... ..xx", "slap": ".... x..o", "bongo": ".o.o .... .o.x ...."}}),
])

# Sunny guitar pop with organ and hand claps.
SAN_FRANCISCO = Tune(140, 0, "AABCB", {
    "A": Section("D D G D Bm G Em A", """
        F#4:2 A4:2 D5:3 A4:3 B4:2 A4:2 F#4:2 | A4:4 r:2 F#4:2 E4:2 F#4:2 D4:4 | G4:2 B4:2 D5:3 B4:3 E5:2 D5:2 B4:2 | A4:10 r:2 A4:2 C#5:2 |
        D5:3 F#5:3 D5:2 B4:4 r:2 A4:2 | B4:3 D5:3 B4:2 G4:4 r:2 F#4:2 | G4:2 B4:2 E5:2 D5:4 B4:2 G4:2 B4:2 | A4:2 r:2 C#5:2 E5:6 r:4"""),
    "B": Section("G A F#m Bm G A D D", """
        r:2 D5:2 D5:2 E5:2 G5:4 F#5:2 E5:2 | E5:6 C#5:2 A4:4 r:4 | r:2 C#5:2 C#5:2 E5:2 A5:4 F#5:2 E5:2 | F#5:6 D5:2 B4:4 r:4 |
        r:2 B4:2 D5:2 G5:4 F#5:2 G5:4 | A5:4 G5:2 F#5:2 E5:4 C#5:2 E5:2 | D5:2 F#5:2 A5:2 F#5:4 E5:2 F#5:2 E5:2 | D5:10 r:6"""),
    "C": Section("Bm F#m G D Em Bm G A", """
        B4:6 D5:2 F#5:6 E5:2 | C#5:6 A4:6 r:4 | G4:6 B4:2 D5:6 E5:2 | F#5:3 E5:3 D5:6 r:4 |
        E5:6 G5:2 E5:4 B4:4 | D5:6 F#5:2 D5:4 B4:4 | B4:2 D5:2 G5:2 D5:2 B4:2 D5:2 G5:4 | E5:2 E5:2 E5:2 E5:2 A5:4 r:4"""),
}, [
    Melody(27, 0, "xx...", reverb=85),
    Melody(29, -1, "..x.x", reverb=60),
    Melody(9, -9, ".xx.x", pan=0.35, octave=1),
    Melody(17, -1, "...xx", pan=-0.2),
    Backing(34, -1, "xxxxx", reverb=0, pattern="1-1- 3-5- 8-8- 5-3-", lowest="E1"),
    Backing(25, -7, "xxxxx", pan=-0.6, pattern="x--- x-o- --o- x-o-", lowest="E3"),
    Backing(16, -10, ".xx.x", pan=0.55, pattern="..x. ..x. ..x. x-..", lowest="A3"),
    Drums(8, 0, "aabcb", reverb=25, fill=TOM_FILL, grooves={
        "a": {"kick": "X... .... X.x. ....", "snare": ".... X.x. .... X...", "hat": "x.o."},
        "b": {"kick": "X... ..x. X.x. ....", "snare": ".... X...", "clap": ".... x.x. .... x...", "ride": "x.o.", "tambourine": "o.x."},
        "c": {"kick": "X... x...", "low_tom": "x.ox ..x. x.o. ..x.", "tom": ".... x... ...o x...", "tambourine": ".... x..."}}),
])

# Mountain cumbia: pan pipes, high strummed strings, scraper and timbales.
PERU = Tune(108, 0.04, "AABCB", {
    "A": Section("Am C G Am Am C Em Am", """
        E5:1 A5:2 A5:1 A5:2 G5:2 A5:1 C6:2 A5:1 G5:2 E5:2 | G5:1 G5:2 E5:1 G5:2 A5:2 G5:4 r:2 E5:2 |
        D5:1 G5:2 G5:1 G5:2 E5:2 D5:1 E5:2 D5:1 C5:2 D5:2 | E5:2 C5:1 A4:1 C5:2 A4:6 r:4 |
        E5:1 A5:2 A5:1 A5:2 G5:2 A5:1 C6:2 D6:1 C6:2 A5:2 | C6:1 C6:2 A5:1 G5:2 E5:2 G5:4 r:2 A5:2 |
        G5:1 E5:2 E5:1 G5:2 E5:2 D5:1 E5:2 D5:1 B4:2 G4:2 | A4:2 C5:1 A4:1 E5:2 A4:6 r:4"""),
    "B": Section("F C G C F C E7 Am", """
        A5:3 C6:3 A5:2 C6:4 D6:2 C6:2 | G5:3 E5:3 G5:6 r:2 E5:1 G5:1 | D6:3 B5:3 G5:2 A5:2 G5:2 D5:2 G5:2 | E5:3 G5:3 C6:6 r:4 |
        A5:3 C6:3 A5:2 F5:2 A5:2 C6:2 D6:2 | E6:3 C6:3 G5:6 r:2 A5:2 | B5:1 B5:2 G#5:1 E5:2 G#5:2 B5:2 D6:2 C6:2 B5:2 | A5:2 E5:1 G5:1 A5:6 r:6"""),
    "C": Section("Dm Am G C Dm Am E7 E7", """
        D5:1 F5:1 A5:2 A5:1 F5:1 D5:2 F5:2 A5:2 r:4 | C5:1 E5:1 A5:2 A5:1 E5:1 C5:2 E5:4 r:4 |
        B4:1 D5:1 G5:2 G5:1 D5:1 B4:2 D5:2 G5:2 F5:2 D5:2 | E5:3 D5:3 C5:6 r:4 |
        D5:1 F5:1 A5:2 A5:1 F5:1 D5:2 F5:2 A5:2 r:4 | C5:1 E5:1 A5:2 A5:1 E5:1 C5:2 E5:2 A5:2 r:4 |
        G#5:2 E5:2 B4:2 E5:2 G#5:2 E5:2 D5:2 B4:2 | E5:1 E5:2 E5:1 G#5:2 B5:6 r:4"""),
}, [
    Melody(75, 0, "xxx.x", reverb=80),
    Melody(24, -5, ".x..x", pan=-0.3, octave=-1),
    Melody(21, -7, "..x.x", pan=0.3, octave=-1),
    Melody(27, -1, "...x.", reverb=80),
    Backing(32, -1, "xxxxx", reverb=0, pattern="1--- 3-5- 1--. 5-8.", lowest="E1"),
    Backing(25, -8, "xxxxx", pan=0.55, pattern="o.xo o.xo o.xo oxxo", lowest="E4"),
    Backing(0, -10, ".xxxx", pan=-0.55, pattern="..x."),
    Drums(0, -2, "aabab", reverb=15, grooves={
        "a": {"kick": "X... x...", "rim": ".... x...", "shaker": "x.xx"},
        "b": {"kick": "X...", "clap": ".... x...", "shaker": "x.xx", "open_hat": "..o.", "cowbell": "o..."},
    }, fill={"kick": "X...", "timbale": "x.xx .x.x xx.. ..X.", "low_timbale": ".... x.x. ..xx xx.."}),
    Drums(0, -8, "aaaaa", pan=-0.3, grooves={
        "a": {"long_guiro": "x...", "guiro": "..xo", "slap": "..x. ....", "conga": ".... ..xx .... ..x.", "low_conga": ".... .... .... ...x"}}),
])

# A winter waltz in four: glockenspiel and flute over pizzicato strings, with sleigh-like tambourine and shaker.
LAPLAND = Tune(132, 0.08, "AABCB", {
    "A": Section("D D G D Bm Em A D", """
        A4:2 D5:2 F#5:4 E5:2 D5:2 A4:4 | B4:2 C#5:2 D5:2 E5:2 F#5:6 r:2 | G5:2 F#5:2 E5:2 D5:2 B4:4 D5:4 |
        A4:3 F#4:3 A4:2 D5:6 r:2 | B4:2 D5:2 F#5:4 E5:2 D5:2 B4:4 | E5:2 G5:2 B5:4 A5:2 G5:2 E5:4 |
        C#5:2 E5:2 A5:3 G5:3 F#5:2 E5:4 | D5:4 F#5:2 A5:2 D6:6 r:2"""),
    "B": Section("G A F#m Bm G A D A", """
        D6:3 B5:3 G5:2 B5:4 D6:4 | C#6:3 A5:3 E5:2 A5:6 r:2 | A5:2 F#5:2 C#5:2 F#5:2 A5:4 C#6:4 | B5:6 F#5:2 D5:6 r:2 |
        G5:2 A5:2 B5:2 D6:2 B5:4 G5:4 | A5:2 B5:2 C#6:2 E6:2 C#6:4 A5:4 | F#5:3 A5:3 D6:2 A5:2 F#5:2 D5:4 |
        E5:2 F#5:2 G5:2 A5:2 E5:6 r:2"""),
    "C": Section("Bm G D A Bm G Em A", """
        F#5:6 D5:2 B4:6 r:2 | G5:6 D5:2 B4:6 r:2 | A5:4 F#5:4 D5:4 F#5:4 | E5:8 C#5:4 r:4 |
        B4:2 D5:2 F#5:2 B5:2 A5:4 F#5:4 | G5:2 B5:2 D6:2 B5:2 G5:4 D5:4 | E5:3 G5:3 B5:2 G5:4 E5:4 |
        A5:2 C#6:2 E6:2 C#6:2 A5:6 r:2"""),
}, [
    Melody(9, 0, "xx.xx", reverb=70),
    Melody(73, -3, ".xx.x", pan=-0.25, reverb=70),
    Melody(8, -8, "..x..", pan=0.3, octave=-1, reverb=80),
    Backing(45, -2, "xxxxx", reverb=20, pattern="1... 5... 8... 5...", lowest="E2"),
    Backing(48, -10, "xxxxx", pan=0.45, pattern="x--- ---- x--- ----", lowest="A3"),
    Backing(46, -9, ".xxxx", pan=-0.5, pattern="..x. x... ..x. .x..", lowest="D4"),
    Drums(0, -4, "aabcb", reverb=30, fill=TOM_FILL, grooves={
        "a": {"kick": "X... .... x... ....", "tambourine": "x.o. x.o. x.o. xxo.", "shaker": "xoxo"},
        "b": {"kick": "X... ..x. x... ....", "snare": ".... x... .... x...", "tambourine": "x.o.", "shaker": "xoxo",
              "block": "...o"},
        "c": {"kick": "X... .... .... ....", "tambourine": "x... x... x... x.x.", "ride": "x.o."}}),
])

TUNES = {"newYork": NEW_YORK, "berlin": BERLIN, "bali": BALI, "sanfrancisco": SAN_FRANCISCO, "peru": PERU,
         "lapland": LAPLAND}
