#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets into corpus/<target>/.

Run from anywhere: python3 tests/fuzz/make_seeds.py. The seeds are
committed; rerun only to change them.
"""
import os
import random
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def write(target, name, data):
    directory = os.path.join(HERE, "corpus", target)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as out:
        out.write(data)


def dib(width=2, height=2):
    stride = (width + 3) // 4 * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, stride * height, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    rows = bytes((x + y) % 2 for y in range(height) for x in range(stride))
    return header + palette + rows


def elf_module():
    """A 64-bit shared object with one loadable segment, a .gauge_resources
    section of one bitmap and the two exported records in .dynsym."""
    bitmap = dib()
    resources = b"GRES" + struct.pack("<II", 1, 1) + struct.pack("<III", 0x100, 24, len(bitmap)) + bitmap
    dynstr = b"\0Linkage\0ImportTable\0"
    dynsym = bytes(24)
    dynsym += struct.pack("<IBBHQQ", 1, 0x11, 0, 1, 0, 56)
    dynsym += struct.pack("<IBBHQQ", 9, 0x11, 0, 1, 56, 32)
    shstrtab = b"\0.shstrtab\0.gauge_resources\0.dynsym\0.dynstr\0"
    body = [resources, dynsym, dynstr, shstrtab]
    offset = 64 + 56
    placed = []
    for part in body:
        placed.append(offset)
        offset += len(part)
    section_table = offset
    sections = bytes(64)
    # name, type, flags, addr, offset, size, link, info, align, entsize
    sections += struct.pack("<IIQQQQIIQQ", 11, 1, 2, placed[0], placed[0], len(resources), 0, 0, 4, 0)
    sections += struct.pack("<IIQQQQIIQQ", 28, 11, 2, placed[1], placed[1], len(dynsym), 3, 1, 8, 24)
    sections += struct.pack("<IIQQQQIIQQ", 36, 3, 2, placed[2], placed[2], len(dynstr), 0, 0, 1, 0)
    sections += struct.pack("<IIQQQQIIQQ", 1, 3, 0, 0, placed[3], len(shstrtab), 0, 0, 1, 0)
    header = b"\x7fELF" + bytes([2, 1, 1, 0]) + bytes(8)
    header += struct.pack("<HHIQQQIHHHHHH", 3, 62, 1, 0, 64, section_table, 0, 64, 56, 1, 64, 5, 4)
    program = struct.pack("<IIQQQQQQ", 1, 5, 0, 0, 0, section_table, section_table, 0x1000)
    return header + program + b"".join(body) + sections


def pe_module():
    """A 32-bit Windows module whose one section holds a resource directory
    with one bitmap."""
    bitmap = dib()
    # directory: type -> name -> language -> data entry
    def directory(entries):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, 0, len(entries)) + b"".join(struct.pack("<II", n, t) for n, t in entries)
    rsrc_address = 0x1000
    level1 = directory([(2, 0x80000000 | 24)])
    level2 = directory([(0x100, 0x80000000 | 48)])
    level3 = directory([(0x409, 72)])
    data_entry = struct.pack("<IIII", rsrc_address + 88, len(bitmap), 0, 0)
    rsrc = level1 + level2 + level3 + data_entry + bitmap
    optional = struct.pack("<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII", 0x10b, 0, 0, 0, 0, 0, 0, 0, 0, 0x400000, 0x1000, 0x200,
                           4, 0, 0, 0, 4, 0, 0, 0x2000, 0x200, 0, 2, 0, 0, 0, 0, 0, 0, 16)
    directories = bytearray(16 * 8)
    directories[16:24] = struct.pack("<II", rsrc_address, len(rsrc))
    optional += bytes(directories)
    coff = struct.pack("<HHIIIHH", 0x14c, 1, 0, 0, 0, len(optional), 0x2102)
    section = b".rsrc\0\0\0" + struct.pack("<IIIIIIHHI", len(rsrc), rsrc_address, len(rsrc), 0x200, 0, 0, 0, 0, 0x40000040)
    head = b"MZ" + bytes(0x3a) + struct.pack("<I", 0x40) + b"PE\0\0" + coff + optional + section
    return head + bytes(0x200 - len(head)) + rsrc


def pe_gauge_module():
    """A 32-bit Windows module exporting a Linkage record that lists one
    clickable gauge header, its root element showing bitmap 0x100, and that
    bitmap among its resources; everything in one section at 0x1000."""
    base, address = 0x400000, 0x1000
    body = bytearray()

    def add(data):
        body.extend(bytes((-len(body)) % 4))
        at = address + len(body)
        body.extend(data)
        return at

    bitmap = add(dib(3, 2))
    name = add(b"crafted\0")
    root = add(struct.pack("<II", 1, 0x100) + bytes(52))
    elements = add(struct.pack("<I", base + root))
    header = bytearray(252)
    struct.pack_into("<III", header, 0, 800, base + name, base + elements)
    struct.pack_into("<I", header, 80, base + root)
    gauge = add(header)
    linkage = add(struct.pack("<IIIIII", 0x13, 0, 0, 0, 0, 0x800) + struct.pack("<II", base + gauge, 0))
    export_name = add(b"Linkage\0")
    functions, names, ordinals = add(struct.pack("<I", linkage)), add(struct.pack("<I", export_name)), add(bytes(4))
    exports = add(bytes(24) + struct.pack("<IIII", 1, functions, names, ordinals))

    def directory(entries):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, 0, len(entries)) + b"".join(struct.pack("<II", n, t) for n, t in entries)
    table = directory([(2, 0x80000000 | 24)]) + directory([(0x100, 0x80000000 | 48)]) + directory([(0x409, 72)])
    table += struct.pack("<IIII", bitmap, len(dib(3, 2)), 0, 0)
    resources = add(table)

    optional = struct.pack("<HBBIIIIIIIIIHHHHHHIIIIHHIIIIII", 0x10b, 0, 0, 0, 0, 0, 0, 0, 0, base, 0x1000, 0x200,
                           4, 0, 0, 0, 4, 0, 0, 0x2000, 0x200, 0, 2, 0, 0, 0, 0, 0, 0, 16)
    directories = bytearray(16 * 8)
    directories[0:8] = struct.pack("<II", exports, 40)
    directories[16:24] = struct.pack("<II", resources, len(table))
    optional += bytes(directories)
    coff = struct.pack("<HHIIIHH", 0x14c, 1, 0, 0, 0, len(optional), 0x2102)
    section = b".data\0\0\0" + struct.pack("<IIIIIIHHI", len(body), address, len(body), 0x200, 0, 0, 0, 0, 0xc0000040)
    head = b"MZ" + bytes(0x3a) + struct.pack("<I", 0x40) + b"PE\0\0" + coff + optional + section
    return head + bytes(0x200 - len(head)) + bytes(body)


def stripped_plugin(path):
    """A built Linux plug-in without its symbol table and debug sections."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "plugin.gau")
        subprocess.run(["strip", "--strip-all", "-o", out, path], check=True)
        with open(out, "rb") as stripped:
            return stripped.read()


def main():
    rng = random.Random(7)
    gauges = sorted(f[:-4] for f in os.listdir(os.path.join(ROOT, "build", "linux", "gauges")) if f.endswith(".gau"))
    for index, gauge in enumerate(gauges):
        write("module", gauge, bytes([index]) + bytes(rng.randrange(256) for _ in range(96)))

    values = [0.0, -0.0, 1.5, 2.5, -123.456, 1e308, float("inf"), float("nan"), 5e-324, 4294967296.5]
    formats = [b"%f", b"%6.2f", b"TEST%200.0f", b"%-+08.3f%%", b"%.400f", b"%2147483648.1f", b"%d %f %s", b"% #.0f",
               b"%03.0f", b"%5.1f KG"]
    for index, (value, form) in enumerate(zip(values, formats)):
        write("format", f"seed{index}", struct.pack("<d", value) + form)

    write("module_file", "elf_module", elf_module())
    write("module_file", "pe_module", pe_module())
    write("module_file", "bitmap", dib(3, 2))
    write("module_file", "pe_gauge_module", pe_gauge_module())
    build = os.path.join(ROOT, "build", "linux")
    write("module_file", "plugin", stripped_plugin(os.path.join(build, "gauges", "gear_lever.gau")))
    write("module_file", "plugin_exporting_its_header",
          stripped_plugin(os.path.join(build, "test_gauges", "runs_on_load_fixture.gau")))

    for name in ["airframe_controls.toml", "demo.toml"]:
        path = os.path.join(ROOT, "scenarios", name)
        if os.path.exists(path):
            with open(path, "rb") as source:
                write("scenario", name, source.read()[:2048])
    write("scenario", "checks.toml", b'gauges = ["gear_lever"]\n[tokens]\nAIRSPEED = 0\n[[step]]\ncycles = 2\n'
          b'press = { gauge = "gear_lever", x = 15, y = 30, hold = 4 }\nexpect.keys = ["0x10174"]\n'
          b'expect.elements = [{ gauge = "gear_lever", index = 0, hidden = false }]\n')
    write("panel_config", "panel.cfg", b"[Window00]\nsize_mm=1024,768\n// comment\n"
          b"gauge00=radar_call_button!radar_call_button, 10, 20\ngauge01=gear_lever!gear_lever, 60, 20, 38\n"
          b"gauge02=panel_call_button!panel_call_button, 110, 20, 48, 48\n[Window01]\nsize_mm=300,200\nvisible=1\n")
    with open(os.path.join(ROOT, "flights", "flight.csv"), "rb") as source:
        lines = source.read().splitlines(keepends=True)
    rows = [line for line in lines[2:] if b":" in line]
    write("flight", "flight.csv", b"".join(lines[:5] + rows[:8] + lines[-1:]))
    bad_flights = {
        "ragged.csv": b"time,AIRSPEED,PANEL_LIGHTS\r\n0,10,0\r\n1,20\r\n",
        "backwards.csv": b"# comment\ntime, 614, NAV1_FREQUENCY\n0, 1, 0x1095\n2, 2,\n1.5, 3, 0x\n",
        "long.csv": b"time,AIRSPEED\n-1e300,0\n1e300,1\n",
        "press_named.csv": b"time,press,named\n0,gear_lever:15:30:0 a:b,loccall=-1\n1,:1:1:1:1,=5 x=4294967296\n",
        "header_only.csv": b"time,,time\n",
    }
    for name, text in bad_flights.items():
        write("flight", name, text)
    write("token_file", "night.toml", b'PANEL_LIGHTS = 1\nAIRSPEED = 250\n"614" = 120.5\nNAV1_FREQUENCY = 0x1095\n')

    # Later targets draw from their own generator, so the seeds above stay as they are.
    rng = random.Random(11)
    for index, gauge in enumerate(gauges):
        write("render", gauge, bytes([index]) + bytes(rng.randrange(256) for _ in range(160)))
    requests = {
        "click.json": b'{"window":0,"x":310,"y":30,"hold":4}',
        "tokens.json": b'{"AIRSPEED":250,"24":4245,"PANEL_LIGHTS":true}',
        "escapes.json": b'{"a\\u0041\\n":"x\\"y","b":null,"c":-1.5e3}',
        "trailing.json": b'{"count":2}\x00 ',
    }
    for name, text in requests.items():
        write("request_json", name, text)
    write("flight", "marked.csv", b"\xef\xbb\xbftime,COM_FREQUENCY,AIRSPEED\r\n0,0x1800,1e19\r\n1,1e19,nan\r\n")
    write("token_file", "extremes.toml", b'COM_FREQUENCY = 9223372036854775807\n"61" = 1e308\nVOR1_NEEDLE = nan\n[named]\npwrbtn = 1.5\n')
    write("scenario", "extremes.toml", b'gauges = ["com1_panel"]\n[tokens]\n"61" = 1e308\n[[step]]\ncycles = 4294967298\n'
          b'press = { gauge = "com1_panel", x = 4294967311, y = 1 }\n')

    def wav(chunks):
        return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks
    pcm_format = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 22050, 44100, 2, 16)
    samples = struct.pack("<4h", 0, 1000, -1000, 32767)
    write("wav", "mono.wav", wav(pcm_format + b"data" + struct.pack("<I", len(samples)) + samples))
    write("wav", "odd_list.wav", wav(b"LIST" + struct.pack("<I", 3) + b"abc\0" + pcm_format + b"data" +
                                     struct.pack("<I", 0xffffffff) + samples[:5]))


main()
