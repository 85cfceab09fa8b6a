<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message>
        <source>AndromedaGenitif</source>
        <translation>Andromedae</translation>
    </message>
    <message>
        <source>Air PumpGenitif</source>
        <translation>Antliae</translation>
    </message>
    <message>
        <source>Bird of ParadiseGenitif</source>
        <translation>Apodis</translation>
    </message>
    <message>
        <source>EagleGenitif</source>
        <translation>Aquilae</translation>
    </message>
    <message>
        <source>Water CarrierGenitif</source>
        <translation>Aquarii</translation>
    </message>
    <message>
        <source>RamGenitif</source>
        <translation>Arietis</translation>
    </message>
    <message>
        <source>AltarGenitif</source>
        <translation>Arae</translation>
    </message>
    <message>
        <source>CharioteerGenitif</source>
        <translation>Aurigae</translation>
    </message>
    <message>
        <source>Bear DriverGenitif</source>
        <translation>Bootis</translation>
    </message>
    <message>
        <source>ChiselGenitif</source>
        <translation>Caeli</translation>
    </message>
    <message>
        <source>GiraffeGenitif</source>
        <translation>Camelopardalis</translation>
    </message>
    <message>
        <source>Sea GoatGenitif</source>
        <translation>Capricorni</translation>
    </message>
    <message>
        <source>KeelGenitif</source>
        <translation>Carinae</translation>
    </message>
    <message>
        <source>CassiopeiaGenitif</source>
        <translation>Cassiopeiae</translation>
    </message>
    <message>
        <source>Centaure</source>
        <translation>Centaur</translation>
    </message>
    <message>
        <source>CentaureGenitif</source>
        <translation>Centauri</translation>
    </message>
    <message>
        <source>CepheusGenitif</source>
        <translation>Cephei</translation>
    </message>
    <message>
        <source>WhaleGenitif</source>
        <translation>Ceti</translation>
    </message>
    <message>
        <source>ChameleonGenitif</source>
        <translation>Chamaeleontis</translation>
    </message>
    <message>
        <source>CompassesGenitif</source>
        <translation>Circini</translation>
    </message>
    <message>
        <source>Big DogGenitif</source>
        <translation>Canis Majoris</translation>
    </message>
    <message>
        <source>Little DogGenitif</source>
        <translation>Canis Minoris</translation>
    </message>
    <message>
        <source>CrabGenitif</source>
        <translation>Cancri</translation>
    </message>
    <message>
        <source>DoveGenitif</source>
        <translation>Columbae</translation>
    </message>
    <message>
        <source>Berenice's HairGenitif</source>
        <translation>Comae Berenices</translation>
    </message>
    <message>
        <source>Southern CrownGenitif</source>
        <translation>Coronae Australis</translation>
    </message>
    <message>
        <source>Northern CrownGenitif</source>
        <translation>Coronae Borealis</translation>
    </message>
    <message>
        <source>CupGenitif</source>
        <translation>Crateris</translation>
    </message>
    <message>
        <source>CrossGenitif</source>
        <translation>Crucis</translation>
    </message>
    <message>
        <source>CrowGenitif</source>
        <translation>Corvi</translation>
    </message>
    <message>
        <source>Hunting DogGenitif</source>
        <translation>Canum Venaticorum</translation>
    </message>
    <message>
        <source>SwanGenitif</source>
        <translation>Cygni</translation>
    </message>
    <message>
        <source>DolphinGenitif</source>
        <translation>Delphini</translation>
    </message>
    <message>
        <source>GoldfishGenitif</source>
        <translation>Doradus</translation>
    </message>
    <message>
        <source>DragonGenitif</source>
        <translation>Draconis</translation>
    </message>
    <message>
        <source>FoalGenitif</source>
        <translation>Equulei</translation>
    </message>
    <message>
        <source>River EridanusGenitif</source>
        <translation>Eridani</translation>
    </message>
    <message>
        <source>FurnaceGenitif</source>
        <translation>Fornacis</translation>
    </message>
    <message>
        <source>TwinsGenitif</source>
        <translation>Geminorum</translation>
    </message>
    <message>
        <source>CraneGenitif</source>
        <translation>Gruis</translation>
    </message>
    <message>
        <source>HerculesGenitif</source>
        <translation>Herculis</translation>
    </message>
    <message>
        <source>ClockGenitif</source>
        <translation>Horologii</translation>
    </message>
    <message>
        <source>Sea MonsterGenitif</source>
        <translation>Hydrae</translation>
    </message>
    <message>
        <source>Water SnakeGenitif</source>
        <translation>Hydri</translation>
    </message>
    <message>
        <source>IndianGenitif</source>
        <translation>Indi</translation>
    </message>
    <message>
        <source>LizardGenitif</source>
        <translation>Lacertae</translation>
    </message>
    <message>
        <source>LionGenitif</source>
        <translation>Leonis</translation>
    </message>
    <message>
        <source>HareGenitif</source>
        <translation>Leporis</translation>
    </message>
    <message>
        <source>ScalesGenitif</source>
        <translation>Librae</translation>
    </message>
    <message>
        <source>Little LionGenitif</source>
        <translation>Leonis Minoris</translation>
    </message>
    <message>
        <source>WolfGenitif</source>
        <translation>Lupi</translation>
    </message>
    <message>
        <source>LynxGenitif</source>
        <translation>Lyncis</translation>
    </message>
    <message>
        <source>LyreGenitif</source>
        <translation>Lyrae</translation>
    </message>
    <message>
        <source>TableGenitif</source>
        <translation>Mensae</translation>
    </message>
    <message>
        <source>MicroscopeGenitif</source>
        <translation>Microscopii</translation>
    </message>
    <message>
        <source>UnicornGenitif</source>
        <translation>Monocerotis</translation>
    </message>
    <message>
        <source>FlyGenitif</source>
        <translation>Muscae</translation>
    </message>
    <message>
        <source>RuleGenitif</source>
        <translation>Normae</translation>
    </message>
    <message>
        <source>OctantGenitif</source>
        <translation>Octantis</translation>
    </message>
    <message>
        <source>Serpent BearerGenitif</source>
        <translation>Ophiuchi</translation>
    </message>
    <message>
        <source>HunterGenitif</source>
        <translation>Orionis</translation>
    </message>
    <message>
        <source>PeacockGenitif</source>
        <translation>Pavonis</translation>
    </message>
    <message>
        <source>PegasusGenitif</source>
        <translation>Pegasi</translation>
    </message>
    <message>
        <source>PerseusGenitif</source>
        <translation>Persei</translation>
    </message>
    <message>
        <source>PhoenixGenitif</source>
        <translation>Phoenicis</translation>
    </message>
    <message>
        <source>EaselGenitif</source>
        <translation>Pictoris</translation>
    </message>
    <message>
        <source>Southern FishGenitif</source>
        <translation>Piscis Austrini</translation>
    </message>
    <message>
        <source>FishesGenitif</source>
        <translation>Piscium</translation>
    </message>
    <message>
        <source>PoopGenitif</source>
        <translation>Puppis</translation>
    </message>
    <message>
        <source>Compass BoxGenitif</source>
        <translation>Pyxidis</translation>
    </message>
    <message>
        <source>NetGenitif</source>
        <translation>Reticuli</translation>
    </message>
    <message>
        <source>SculptorGenitif</source>
        <translation>Sculptoris</translation>
    </message>
    <message>
        <source>ScorpionGenitif</source>
        <translation>Scorpii</translation>
    </message>
    <message>
        <source>ShieldGenitif</source>
        <translation>Scuti</translation>
    </message>
    <message>
        <source>SnakeGenitif</source>
        <translation>Serpentis</translation>
    </message>
    <message>
        <source>SextantGenitif</source>
        <translation>Sextantis</translation>
    </message>
    <message>
        <source>ArrowGenitif</source>
        <translation>Sagittae</translation>
    </message>
    <message>
        <source>ArcherGenitif</source>
        <translation>Sagittarii</translation>
    </message>
    <message>
        <source>BullGenitif</source>
        <translation>Tauri</translation>
    </message>
    <message>
        <source>TelescopeGenitif</source>
        <translation>Telescopii</translation>
    </message>
    <message>
        <source>Southern TriangleGenitif</source>
        <translation>Trianguli Australis</translation>
    </message>
    <message>
        <source>TriangleGenitif</source>
        <translation>Trianguli</translation>
    </message>
    <message>
        <source>ToucanGenitif</source>
        <translation>Tucanae</translation>
    </message>
    <message>
        <source>Great BearGenitif</source>
        <translation>Ursae Majoris</translation>
    </message>
    <message>
        <source>Little BearGenitif</source>
        <translation>Ursae Minoris</translation>
    </message>
    <message>
        <source>SailsGenitif</source>
        <translation>Velorum</translation>
    </message>
    <message>
        <source>VirginGenitif</source>
        <translation>Virginis</translation>
    </message>
    <message>
        <source>Flying FishGenitif</source>
        <translation>Volantis</translation>
    </message>
    <message>
        <source>FoxGenitif</source>
        <translation>Vulpeculae</translation>
    </message>
    <message>
        <source>january</source>
        <translation>January</translation>
    </message>
    <message>
        <source>february</source>
        <translation>February</translation>
    </message>
    <message>
        <source>march</source>
        <translation>March</translation>
    </message>
    <message>
        <source>april</source>
        <translation>April</translation>
    </message>
    <message>
        <source>may</source>
        <translation>May</translation>
    </message>
    <message>
        <source>june</source>
        <translation>June</translation>
    </message>
    <message>
        <source>july</source>
        <translation>July</translation>
    </message>
    <message>
        <source>august</source>
        <translation>August</translation>
    </message>
    <message>
        <source>september</source>
        <translation>September</translation>
    </message>
    <message>
        <source>october</source>
        <translation>October</translation>
    </message>
    <message>
        <source>november</source>
        <translation>November</translation>
    </message>
    <message>
        <source>december</source>
        <translation>December</translation>
    </message>
    <message>
        <source>january_alt</source>
        <translation>January</translation>
    </message>
    <message>
        <source>february_alt</source>
        <translation>February</translation>
    </message>
    <message>
        <source>march_alt</source>
        <translation>March</translation>
    </message>
    <message>
        <source>april_alt</source>
        <translation>April</translation>
    </message>
    <message>
        <source>may_alt</source>
        <translation>May</translation>
    </message>
    <message>
        <source>june_alt</source>
        <translation>June</translation>
    </message>
    <message>
        <source>july_alt</source>
        <translation>July</translation>
    </message>
    <message>
        <source>august_alt</source>
        <translation>August</translation>
    </message>
    <message>
        <source>september_alt</source>
        <translation>September</translation>
    </message>
    <message>
        <source>october_alt</source>
        <translation>October</translation>
    </message>
    <message>
        <source>november_alt</source>
        <translation>November</translation>
    </message>
    <message>
        <source>december_alt</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Sun_alt</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Mercury_alt</source>
        <translation>Mercury</translation>
    </message>
    <message>
        <source>Venus_alt</source>
        <translation>Venus</translation>
    </message>
    <message>
        <source>Earth_alt</source>
        <translation>Earth</translation>
    </message>
    <message>
        <source>Mars_alt</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Jupiter_alt</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Saturn_alt</source>
        <translation>Saturn</translation>
    </message>
    <message>
        <source>Uranus_alt</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Neptune_alt</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Pluto_alt</source>
        <translation>Pluto</translation>
    </message>
    <message>
        <source>Moon_alt</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Protee</source>
        <translation>Proteus</translation>
    </message>
    <message>
        <source>Nereide</source>
        <translation>Nereid</translation>
    </message>
    <message>
        <source>Khi</source>
        <translation>Chi</translation>
    </message>
</context>
<context>
    <name>QOrvalon3View</name>
    <message>
        <source>%1 %2 are in conjunction %3 with the Sun.</source>
        <translation>%1 %2 is in %3 conjunction with the Sun.</translation>
    </message>
    <message>
        <source>%1 %2 is in conjunction %3 with the Sun.&lt;br&gt;</source>
        <translation>%1 %2 is in %3 conjunction with the Sun.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Quadrantids meteor shower, from 1th to 5th january.&lt;br&gt;</source>
        <translation>Maximum of the Quadrantids meteor shower, from 1st to 5th January.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Delta Cancrids meteor shower, from 1th to 24th january.&lt;br&gt;</source>
        <translation>Maximum of the Delta Cancrids meteor shower, from 1st to 24th January.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Alpha Centraurids meteor shower, from 28th january to 21th february.&lt;br&gt;</source>
        <translation>Maximum of the Alpha Centaurids meteor shower, from 28th January to 21st February.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Delta Leonids meteor shower, from 15th february to 10th march.&lt;br&gt;</source>
        <translation>Maximum of the Delta Leonids meteor shower, from 15th February to 10th March.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Virginids meteor shower, from 25th january to 15th april.&lt;br&gt;</source>
        <translation>Maximum of the Virginids meteor shower, from 25th January to 15th April.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Lyrids meteor shower, from 16th to 25th april.&lt;br&gt;</source>
        <translation>Maximum of the Lyrids meteor shower, from 16th to 25th April.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Bootids meteor shower, from 26th june to 2nd july.&lt;br&gt;</source>
        <translation>Maximum of the Bootids meteor shower, from 26th June to 2nd July.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Pegasids meteor shower, from 7th to 13th july.&lt;br&gt;</source>
        <translation>Maximum of the Pegasids meteor shower, from 7th to 13th July.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Perseids meteor shower, from 17th july to 20th august.&lt;br&gt;</source>
        <translation>Maximum of the Perseids meteor shower, from 17th July to 20th August.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Kappa Cygnids meteor shower, from 3rd to 25th august.&lt;br&gt;</source>
        <translation>Maximum of the Kappa Cygnids meteor shower, from 3rd to 25th August.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Iota Aquarids meteor shower, from 11th to 31th august.&lt;br&gt;</source>
        <translation>Maximum of the Iota Aquarids meteor shower, from 11th to 31st August.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Gamma Leonids meteor shower, from 14th august to 12th september.&lt;br&gt;</source>
        <translation>Maximum of the Gamma Leonids meteor shower, from 14th August to 12th September.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Delta Aurigids meteor shower, from 10th to 18th october.&lt;br&gt;</source>
        <translation>Maximum of the Delta Aurigids meteor shower, from 10th to 18th October.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Piscids meteor shower, from 1th to 30th september.&lt;br&gt;</source>
        <translation>Maximum of the Piscids meteor shower, from 1st to 30th September.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Sextandites meteor shower, from 9th september to 9th october.&lt;br&gt;</source>
        <translation>Maximum of the Sextantids meteor shower, from 9th September to 9th October.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Draconids meteor shower, from 6th to 10th october.&lt;br&gt;</source>
        <translation>Maximum of the Draconids meteor shower, from 6th to 10th October.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Epsilon Geminids meteor shower, from 14th to 27th october.&lt;br&gt;</source>
        <translation>Maximum of the Epsilon Geminids meteor shower, from 14th to 27th October.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Orionids meteor shower, from 12th october to 7th november.&lt;br&gt;</source>
        <translation>Maximum of the Orionids meteor shower, from 12th October to 7th November.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Orionids South meteor shower, from 1th to 25th november.&lt;br&gt;</source>
        <translation>Maximum of the Southern Orionids meteor shower, from 1st to 25th November.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Nothern Taurids meteor shower, from 1th to 25th november.&lt;br&gt;</source>
        <translation>Maximum of the Northern Taurids meteor shower, from 1st to 25th November.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Leonids meteor shower, from 14th to 21th november.&lt;br&gt;</source>
        <translation>Maximum of the Leonids meteor shower, from 14th to 21st November.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Sigma Hydrids meteor shower, from 3rd to 15th december.&lt;br&gt;</source>
        <translation>Maximum of the Sigma Hydrids meteor shower, from 3rd to 15th December.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Maximum of Geminids meteor shower, from 4th to 17th december.&lt;br&gt;</source>
        <translation>Maximum of the Geminids meteor shower, from 4th to 17th December.&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 greatest %2 elongation %3 (%4 degrees)&lt;br&gt;</source>
        <translation>%1 %2 at greatest %3 elongation (%4 degrees)&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Sea Goat constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Capricornus.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Water Carrier constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Aquarius.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Fisches constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Pisces.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Ram constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Aries.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Bull constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Taurus.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Twins constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Gemini.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Crab constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Cancer.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Lion constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Leo.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Virgin constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Virgo.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Scales constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Libra.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Scorpion constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Scorpius.&lt;br&gt;</translation>
    </message>
    <message>
        <source>The Sun enters in the Archer constellation.&lt;br&gt;</source>
        <translation>The Sun enters the constellation Sagittarius.&lt;br&gt;</translation>
    </message>
</context>
<context>
    <name>configuration_paysages</name>
    <message>
        <source>Show a transparent lanscape
for following an object</source>
        <translation>Show a transparent landscape
for following an object</translation>
    </message>
</context>
</TS>
