#!/usr/bin/perl
# Writes the golden byte files of the database tests from the file format alone, with Perl's own
# base-128 integers (pack "w"), so that our reader and writer cannot share one misreading.
#   perl make_golden.pl   (in this folder)
use strict;
use warnings;

sub w { return pack("w*", @_); }
# A string in a chunk is the chunk's payload itself; a string elsewhere (the signature) has a
# length of its own.
sub str { my ($s) = @_; return w(length $s) . $s; }
sub chunk { my ($id, $payload) = @_; return w($id, length $payload) . $payload; }
sub int_chunk { my ($id, $v) = @_; my $b = w($v); return chunk($id, $b); }
sub list_end { return w(0); }
sub put { my ($name, $bytes) = @_; open(my $f, '>:raw', $name) or die $name; print $f $bytes; close $f; }

# Varints: the values the tests expect, one after another.
put("varints.bin", w(0, 1, 127, 128, 300, 16383, 16384, 2097151, 2097152, 268435455, 268435456,
                    4294967295));

# A system record as the writer leaves a cleared one (the save counter raised to 1).
my $off = chunk(1, "(OFF)") . list_end();
sub system_record {
  my ($newer) = @_;
  my $r = "";
  $r .= chunk(22, pack("v", 1));                       # one party member, actor 1
  $r .= chunk(27, pack("v", 0)) if $newer;             # one menu command
  $r .= chunk($_, $off) for 31 .. 38, 41 .. 52;        # music and sounds, always written
  $r .= chunk($_, "\x00") for 61 .. 66;                # transitions
  $r .= chunk(82, "\x01");
  $r .= chunk(85, w(0));                               # empty battle-test party
  $r .= int_chunk(91, 1);                              # save counter
  return $r . list_end();
}
put("system_cleared_newer.bin", system_record(1));
put("system_cleared_older.bin", system_record(0));

# A cleared vocabulary: every text it knows, empty.
sub vocabulary {
  my ($newer) = @_;
  my @ids = (2, 4 .. 37);
  push @ids, 38, 39 if $newer;
  push @ids, 41 .. 51, 54 .. 64, 67 .. 77, 80 .. 89, 92, 93, 95, 101 .. 108, 110, 112, 114, 115, 117;
  push @ids, 118 .. 122 if $newer;
  push @ids, 123 .. 140, 146 .. 148, 151 .. 153;
  unshift @ids, 1 unless $newer;
  @ids = sort { $a <=> $b } (@ids, $newer ? () : (3));
  return join("", map { chunk($_, "") } @ids) . list_end();
}
put("vocabulary_cleared_newer.bin", vocabulary(1));
put("vocabulary_cleared_older.bin", vocabulary(0));

# A small database: switches 3 and 1 (out of order), an unknown section, the currency word, two
# variable sections of which the second wins, and a system record with three party members.
my $switches = w(2) . w(3) . chunk(1, "Lamp") . list_end() . w(1) . chunk(1, "Door") . list_end();
my $vocab = chunk(95, "G") . chunk(1, "old") . list_end();
my $vars1 = w(1) . w(7) . chunk(1, "Lost") . list_end();
my $vars2 = w(1) . w(2) . chunk(1, "Steps") . list_end();
my $system = int_chunk(21, 3) . chunk(22, pack("v*", 4, 5, 6)) . int_chunk(91, 9)
           . chunk(31, chunk(1, "Theme") . int_chunk(3, 80) . list_end())
           . list_end();
put("database_small.bin", str("VyrDataBase") . chunk(23, $switches) . chunk(26, "\x01\x02\x03")
    . chunk(21, $vocab) . chunk(24, $vars1) . chunk(24, $vars2) . chunk(22, $system));
