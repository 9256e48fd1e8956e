// Reference files for the engine's MS-NRBF reader, written by the .NET BinaryFormatter (Mono).
//   mono HrBackup.exe generate DIR   writes the fixture files into DIR
//   mono HrBackup.exe dump FILE      reads FILE with BinaryFormatter and prints it as nrbf_tool does
// The assembly must be named HrBackup: the library name the engine writes.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class ReserveData
{
    public List<string> DataKey = new List<string>();
    public List<int> DataValue = new List<int>();
    public string Cypher;
    public float PlayTime;
}

public static class ReserveReference
{
    public static int Main(string[] args)
    {
        Console.OutputEncoding = new UTF8Encoding(false);
        if (args.Length == 2 && args[0] == "generate") return Generate(args[1]);
        if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
        Console.Error.WriteLine("usage: HrBackup.exe generate DIR | dump FILE");
        return 2;
    }

    static void Write(string dir, string name, ReserveData data)
    {
        using (var file = File.Create(Path.Combine(dir, name)))
            new BinaryFormatter().Serialize(file, data);
    }

    // Lists built from arrays: items arrays exactly as long as the lists.
    static ReserveData Exact(string[] keys, int[] values, string cypher, float playTime)
    {
        var data = new ReserveData();
        data.DataKey = new List<string>(keys);
        data.DataValue = new List<int>(values);
        data.Cypher = cypher;
        data.PlayTime = playTime;
        return data;
    }

    static string[] ManyKeys()
    {
        var keys = new string[300];
        for (int i = 0; i < keys.Length; ++i) keys[i] = "Key" + i.ToString("D3");
        return keys;
    }

    static int[] ManyValues()
    {
        var values = new int[300];
        for (int i = 0; i < values.Length; ++i) values[i] = i * 7 - 1000;
        return values;
    }

    static int Generate(string dir)
    {
        Write(dir, "empty.bin", Exact(new string[0], new int[0], "", 0f));
        Write(dir, "one.bin", Exact(new[] { "Level" }, new[] { 3 }, "abc", 12.5f));
        Write(dir, "many.bin", Exact(ManyKeys(), ManyValues(), "x9", 86400.25f));
        Write(dir, "non-ascii.bin", Exact(new[] { "Größe", "速度", "😀 key", "", new string('k', 200) },
                                          new[] { -1, 0, 1, int.MinValue, int.MaxValue }, "é€", 0.001f));

        var nullText = Exact(new[] { "A" }, new[] { 1 }, null, 5f);
        Write(dir, "null-text.bin", nullText);

        // Grown by Add and shrunk by RemoveAt: one null slot after the strings, a stale value after
        // the integers, version counts the changes.
        var grown = new ReserveData { Cypher = "c", PlayTime = 99.5f };
        foreach (var k in new[] { "A", "B", "C", "D" }) grown.DataKey.Add(k);
        foreach (var v in new[] { 10, 20, 30, 40 }) grown.DataValue.Add(v);
        grown.DataKey.RemoveAt(3);
        grown.DataValue.RemoveAt(3);
        Write(dir, "capacity-one-null.bin", grown);

        var padded = new ReserveData { Cypher = "c", PlayTime = 1f };
        padded.DataKey = new List<string>(50);
        padded.DataValue = new List<int>(50);
        for (int i = 0; i < 5; ++i) { padded.DataKey.Add("P" + i); padded.DataValue.Add(i); }
        Write(dir, "capacity-null-run.bin", padded);

        var wide = new ReserveData { Cypher = "c", PlayTime = 2f };
        wide.DataKey = new List<string>(1000);
        wide.DataValue = new List<int>(1000);
        wide.DataKey.Add("W0"); wide.DataKey.Add("W1");
        wide.DataValue.Add(7); wide.DataValue.Add(8);
        Write(dir, "capacity-long-null-run.bin", wide);

        // One string instance in several places: written once, then referenced by id.
        string shared = string.Concat("Sha", "red");
        Write(dir, "shared-strings.bin", Exact(new[] { shared, "Other", shared }, new[] { 1, 2, 3 }, shared, 3f));
        return 0;
    }

    static int Dump(string path)
    {
        ReserveData data;
        using (var file = File.OpenRead(path))
            data = (ReserveData)new BinaryFormatter().Deserialize(file);
        var bits = BitConverter.ToUInt32(BitConverter.GetBytes(data.PlayTime), 0);
        Console.Write("text\t" + (data.Cypher ?? "") + "\n");
        Console.Write("number\t" + bits.ToString("x8") + "\n");
        foreach (var k in data.DataKey) Console.Write("key\t" + k + "\n");
        foreach (var v in data.DataValue) Console.Write("value\t" + v + "\n");
        return 0;
    }
}
